// The worksheet printed by the browser: Chromium's own PDF printing of the page, with the print
// stylesheet, read back with poppler's tools. It holds the title and every row as the log's
// table shows it, the header again on the second sheet, on A4 portrait, and nothing of the
// working area (its canvases and controls). And the chart's PNG download carries 192 dpi.
//
// Environment: as the other browser tests.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closePage, openPage, useBrowser } from './page_support.mjs';

useBrowser();

// Records every position from the first to the last, stepping by the arrow key.
async function recordAll(page) {
    await page.focus('#UpDown1');
    while (Number(await page.getAttribute('#UpDown1', 'aria-valuenow')) > 1)
        await page.keyboard.press('ArrowLeft');
    for (let position = 1; position <= 57; ++position) {
        await page.keyboard.press('m');
        await page.keyboard.press('ArrowRight');
    }
}

function poppler(tool, args) {
    return execFileSync(tool, args, { encoding: 'utf8' });
}

// The words of each line of a PDF page, single-spaced.
function pageLines(pdf, page) {
    return poppler('pdftotext', ['-layout', '-f', String(page), '-l', String(page), pdf, '-'])
        .split('\n').map((line) => line.trim().replace(/\s+/g, ' '));
}

// Headless Chromium's print dialog never closes; the test prints through Page.printToPDF instead
// and keeps what the page's call to window.print() found.
function recordPrintCalls() {
    window.printCalls = [];
    window.print = () => {
        const pictures = [...document.querySelectorAll('#Worksheet img')];
        window.printCalls.push({ title: document.title, chartWidths: pictures.map((img) => img.naturalWidth) });
    };
}

test('prints the worksheet only: title, name line, every row under its header on each sheet, the chart', async () => {
    const opened = await openPage({ locale: 'de-DE', beforeStart: recordPrintCalls });
    const { page } = opened;
    await recordAll(page);
    await page.click('#ProtocolButton');
    await page.click('#PrintButton');
    await page.locator('#Question .answers button', { hasText: 'Messprotokoll' }).click();
    await page.waitForFunction(() => window.printCalls.length > 0);
    assert.deepEqual(await page.evaluate(() => window.printCalls), [
        { title: 'Rotationskurve von NGC3198 – Messprotokoll', chartWidths: [453 * 4] },
    ], 'printed once, with its chart decoded, under the worksheet\'s title');
    assert.notEqual(await page.title(), 'Rotationskurve von NGC3198 – Messprotokoll',
        "the page's own title is back");
    const shown = await page.evaluate(() => ({
        header: [...document.querySelectorAll('#LogTable thead th')].map((th) => th.innerText),
        rows: [...document.querySelectorAll('#LogTable tbody tr')].map(
            (tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)),
    }));
    assert.equal(shown.rows.length, 57);

    const folder = mkdtempSync(join(tmpdir(), 'arbeitsblatt-'));
    try {
        const pdf = join(folder, 'arbeitsblatt.pdf');
        // Chromium's printing (Page.printToPDF) with the page's own @page size and print media.
        writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
        const info = poppler('pdfinfo', [pdf]);
        // A4 portrait: 210 × 297 mm are 595.3 × 841.9 points.
        const [, width, height] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info).map(Number);
        assert.ok(Math.abs(width - 595.3) < 1 && Math.abs(height - 841.9) < 1, info);
        const pages = Number(/Pages:\s+(\d+)/.exec(info)[1]);
        assert.ok(pages >= 2, `57 rows run onto a second sheet (${pages})`);

        const lines = [];
        for (let number = 1; number <= pages; ++number) lines.push(pageLines(pdf, number));
        assert.ok(lines[0].includes('Rotationskurve von NGC3198 – Messprotokoll'), lines[0].join('\n'));
        assert.ok(lines[0].some((line) => /^Name: _+ Datum: _+$/.test(line)));
        // Every word of the column titles above a row; a title may wrap onto further lines.
        const headerWords = shown.header.join(' ').split(/\s+/).filter((word) => word !== '');
        const headedByTitles = (sheet, rowLine) => {
            const above = sheet.slice(0, rowLine).join(' ').split(' ');
            return headerWords.every((word) => above.includes(word));
        };
        const sheetsWithRows = new Set();
        for (const row of shown.rows) {
            const line = row.join(' ').trim().replace(/\s+/g, ' ');
            const sheet = lines.findIndex((page) => page.includes(line));
            assert.ok(sheet >= 0, `row not printed: ${line}`);
            assert.ok(headedByTitles(lines[sheet], lines[sheet].indexOf(line)),
                `sheet ${sheet + 1}: no column titles above ${line}`);
            sheetsWithRows.add(sheet);
        }
        assert.ok(sheetsWithRows.has(1), 'the table runs onto the second sheet, under its titles again');

        // Nothing of the working area: none of its controls' texts, and one picture, the chart.
        const all = lines.flat().join('\n');
        for (const text of ['Teleskopsteuerung', 'Zeile löschen', 'Diagramm speichern', 'Zurück'])
            assert.ok(!all.includes(text), `the working area's "${text}" is printed`);
        const images = poppler('pdfimages', ['-list', pdf]).trim().split('\n').slice(2)
            .map((line) => line.trim().split(/\s+/));
        assert.equal(images.length, 1, 'only the chart, none of the canvases');
        const widthCm = Number(images[0][3]) / Number(images[0][12]) * 2.54;
        assert.ok(widthCm >= 12 && widthCm <= 18, `the chart is ${widthCm} cm wide`);
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
    await closePage(opened);
});

test('a mass model that was used follows on a sheet of its own, with its chart decoded before printing', async () => {
    const opened = await openPage({ locale: 'de-DE', beforeStart: recordPrintCalls });
    const { page } = opened;
    await page.focus('#UpDown1');
    for (let i = 0; i < 5; ++i) {
        await page.keyboard.press('m');
        await page.keyboard.press('ArrowRight');
    }
    await page.click('#ProtocolButton');
    await page.click('#MassModelButton');
    await page.click('#BestFitButton');
    await page.click('#MassModelBackButton');
    await page.click('#PrintButton');
    await page.locator('#Question .answers button', { hasText: 'Messprotokoll' }).click();
    await page.waitForFunction(() => window.printCalls.length > 0);
    const [call] = await page.evaluate(() => window.printCalls);
    assert.equal(call.chartWidths.length, 2);
    assert.equal(call.chartWidths[0], 453 * 4, "the log's chart");
    assert.ok(call.chartWidths[1] > 1000, `the mass model's chart, decoded (${call.chartWidths[1]} px)`);

    const folder = mkdtempSync(join(tmpdir(), 'arbeitsblatt-'));
    try {
        const pdf = join(folder, 'arbeitsblatt.pdf');
        writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
        const pages = Number(/Pages:\s+(\d+)/.exec(poppler('pdfinfo', [pdf]))[1]);
        const last = pageLines(pdf, pages);
        assert.ok(last.includes('Massenmodell'), last.join('\n'));
        assert.ok(last.some((line) => line.includes('χ²/N =')));
        assert.ok(last.some((line) => line.includes('Lelli, McGaugh & Schombert 2016')));
        const images = poppler('pdfimages', ['-list', pdf]).trim().split('\n').slice(2)
            .map((line) => line.trim().split(/\s+/));
        assert.deepEqual(images.map((columns) => Number(columns[0])).sort(), [1, pages].sort(),
            'the log\'s chart on the first sheet, the mass model\'s on the last');
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
    await closePage(opened);
});

test('the chart PNG carries 192 dpi in its pHYs chunk, before its image data', async () => {
    const opened = await openPage();
    const { page } = opened;
    await page.focus('#UpDown1');
    await page.keyboard.press('m');
    await page.click('#ProtocolButton');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SaveChartButton')]);
    assert.equal(download.suggestedFilename(), 'rotationskurve.png');
    const bytes = readFileSync(await download.path());
    const phys = bytes.indexOf('pHYs');
    assert.ok(phys > 0, 'a pHYs chunk');
    assert.ok(phys < bytes.indexOf('IDAT'), 'before the image data');
    assert.equal(bytes.readUInt32BE(phys - 4), 9, "the chunk's length");
    assert.equal(bytes.readUInt32BE(phys + 4), 7559, 'pixels per metre across');
    assert.equal(bytes.readUInt32BE(phys + 8), 7559, 'and down');
    assert.equal(bytes[phys + 12], 1, 'the unit: the metre');
    assert.equal(bytes.indexOf('pHYs', phys + 4), -1, 'only one');
    const width = bytes.readUInt32BE(16);
    assert.equal(width, 453 * 2, 'twice the shown chart');
    assert.ok(Math.abs(width / 7559 * 100 - 453 / 96 * 2.54) < 0.05, 'cm wide in a document as on the screen');
    await closePage(opened);
});

// With "background graphics" on, as a reader may set it, the sheet is still white paper: the
// window's grey belongs to the screen.
test('the printed sheet is white with background graphics on', async () => {
    const opened = await openPage({ locale: 'de-DE', beforeStart: recordPrintCalls });
    const { page } = opened;
    await page.focus('#UpDown1');
    for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('m');
        await page.keyboard.press('ArrowRight');
    }
    await page.click('#ProtocolButton');
    await page.click('#PrintButton');
    await page.locator('#Question .answers button', { hasText: 'Messprotokoll' }).click();
    await page.waitForFunction(() => window.printCalls.length > 0);
    const folder = mkdtempSync(join(tmpdir(), 'arbeitsblatt-'));
    try {
        const pdf = join(folder, 'arbeitsblatt.pdf');
        writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
        // Page 1 at 20 dpi in grey.
        execFileSync('pdftoppm', ['-gray', '-r', '20', '-f', '1', '-l', '1', pdf, join(folder, 'sheet')]);
        const pgm = readFileSync(join(folder, 'sheet-1.pgm'));
        // A binary PGM: "P5", width, height, the largest value, then one byte a pixel.
        const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(pgm.toString('latin1', 0, 40));
        const [width, height] = [Number(header[1]), Number(header[2])];
        const pixels = pgm.subarray(header[0].length);
        assert.equal(pixels.length, width * height);
        // Below the chart, which ends at about four fifths of the sheet, down to the bottom margin,
        // and the margins themselves: nothing but the paper.
        let grey = 0;
        for (let y = Math.round(height * 0.86); y < height; ++y)
            for (let x = 0; x < width; ++x)
                if (pixels[y * width + x] !== 255) ++grey;
        assert.equal(grey, 0, `${grey} pixels of the blank paper are not white`);
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
    await closePage(opened);
});
