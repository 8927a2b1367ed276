// The measurement log in the browser edition: recording by button and by key, the table,
// deleting, the clipboard and the CSV download in both locales, the questions in the page and
// the browser's leave warning, the hidden-velocity mode, and the chart's pixels against the
// shared chart geometry (drawing_oracle).
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import {
    canvasPixels, closePage, goldenReadings, logRow, openPage, stepTo, useBrowser,
} from './page_support.mjs';

const require = createRequire(import.meta.url);
const oracle = await require(process.env.DRAWING_ORACLE)();

const leftSide = [0, 114, 178];
const rightSide = [213, 94, 0];

useBrowser();

// The page, with every copy to the clipboard also kept in window.copied for the test to read.
async function openLogPage(options) {
    const opened = await openPage(options);
    await opened.page.evaluate(() => {
        window.copied = [];
        document.addEventListener('copy', (event) => {
            const field = event.target;
            window.copied.push(field.value.substring(field.selectionStart, field.selectionEnd));
        });
    });
    return opened;
}

async function record(page, positions) {
    for (const position of positions) {
        await stepTo(page, position);
        await page.keyboard.press('m');
    }
}

async function tableRows(page) {
    return page.$$eval('#LogTable tbody tr', (rows) =>
        rows.map((row) => Array.from(row.cells, (cell) => cell.textContent)));
}

async function selectedRow(page) {
    return page.$eval('#LogTable', (grid) => {
        const id = grid.getAttribute('aria-activedescendant');
        return id ? document.getElementById(id).sectionRowIndex : -1;
    });
}

async function question(page) {
    const dialog = page.locator('#Question');
    return (await dialog.isVisible()) ? dialog.locator('.title').textContent() : null;
}

async function answer(page, text) {
    await page.locator('#Question .answers button', { hasText: text }).click();
}

function colourAt(image, x, y) {
    const i = (Math.round(y) * image.width + Math.round(x)) * 4;
    return Array.from(image.bytes.subarray(i, i + 3));
}

function near(actual, expected, tolerance = 12) {
    return actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
}

describe('measurement log in the browser', () => {
    test('records by button and by M, one row per position by distance; deletes a row, and all after asking', async () => {
        const opened = await openLogPage();
        const { page } = opened;
        await page.click('#RecordButton');
        assert.match(await page.textContent('#Readings'),
            /^Position 18 von 57 ins Messprotokoll übernommen, 1 Messwert\.$/);
        await record(page, [19, 17, 18]);
        await page.click('#ProtocolButton');
        assert.equal(await page.isVisible('#ProtocolPanel'), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'LogTable');
        const rows = await tableRows(page);
        assert.deepEqual(rows.map((row) => row[0]), ['19', '18', '17']);
        assert.deepEqual(rows[0].slice(0, 5), logRow(19));
        assert.deepEqual(rows[1], [...logRow(18), '4.11'],
            'the enclosed mass last');
        // The measurement view beneath is out of reach.
        assert.equal(await page.$eval('#GroupBox1', (box) => box.inert), true);

        // The log opens on the current position's row, so Delete works at once.
        assert.equal(await selectedRow(page), 1);
        await page.keyboard.press('ArrowUp');
        assert.equal(await selectedRow(page), 0);
        await page.keyboard.press('ArrowDown');
        assert.equal(await selectedRow(page), 1);
        await page.keyboard.press('Delete');
        assert.deepEqual((await tableRows(page)).map((row) => row[0]), ['19', '17']);
        assert.equal(await selectedRow(page), 1, 'the next row takes the selection');
        await page.click('#LogTable tbody tr:first-child');
        await page.click('#DeleteRowButton');
        assert.deepEqual((await tableRows(page)).map((row) => row[0]), ['17']);

        await page.click('#DeleteAllButton');
        assert.equal(await question(page), 'Alle Messwerte löschen?');
        await page.keyboard.press('Escape');
        assert.equal(await question(page), null);
        assert.equal(await page.isVisible('#ProtocolPanel'), true, 'Escape answered only the question');
        assert.equal((await tableRows(page)).length, 1);
        // Closed by the browser itself, as a repeated Escape may: a cancel too, and the next
        // question still comes.
        await page.click('#DeleteAllButton');
        await page.evaluate(() => document.getElementById('Question').close());
        await page.waitForFunction(() => !document.getElementById('Question').open);
        assert.equal((await tableRows(page)).length, 1);
        await page.click('#DeleteAllButton');
        assert.equal(await question(page), 'Alle Messwerte löschen?');
        await answer(page, 'Alle löschen');
        assert.deepEqual(await tableRows(page), []);

        await page.keyboard.press('Escape');
        assert.equal(await page.isVisible('#ProtocolPanel'), false);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'UpDown1');
        await closePage(opened);
    });

    for (const { locale, separator, row42 } of [
        { locale: 'en-US', separator: ',', row42: [...logRow(42, 'en'), '5.37'] },
        { locale: 'de-DE', separator: ';', row42: [...logRow(42, 'de'), '5,37'] },
    ]) {
        test(`copies and downloads the table in ${locale}, read back; a plain download is unconfirmed, so Ende still asks`, async () => {
            const opened = await openLogPage({ locale });
            const { page } = opened;
            await record(page, [18, 42]);
            await page.click('#ProtocolButton');

            await page.click('#CopyButton');
            const copied = await page.evaluate(() => window.copied);
            assert.equal(copied.length, 1);
            const lines = copied[0].trimEnd().split(/\r?\n/).map((line) => line.split('\t'));
            assert.equal(lines.length, 3, 'a header and two rows');
            assert.equal(lines[0].length, 6);
            assert.match(lines[0][4], /km\/s/);
            assert.deepEqual(lines[1], row42);

            const [download] = await Promise.all([
                page.waitForEvent('download'),
                page.click('#SaveCsvButton'),
            ]);
            assert.equal(download.suggestedFilename(), 'messprotokoll.csv');
            const text = readFileSync(await download.path(), 'utf8').replace(/^\uFEFF/, '');
            const fields = text.trimEnd().split(/\r?\n/).map((line) => line.split(separator));
            assert.equal(fields.length, 3);
            assert.deepEqual(fields[0], lines[0], 'the same header as the clipboard');
            assert.deepEqual(fields[1], row42);

            await page.click('#ProtocolBackButton');
            await page.click('#Button2');
            assert.equal(await question(page), 'Messwerte speichern?');
            await answer(page, 'Verwerfen');
            assert.equal(await page.isVisible('#EndScreen'), true);
            await closePage(opened);
        });
    }

    test('a name typed in its field goes with the log; an M typed there is a letter', async () => {
        const opened = await openLogPage();
        const { page } = opened;
        await page.click('#RecordButton');
        await page.click('#ProtocolButton');
        await page.click('#NameEdit');
        await page.keyboard.type('Anna M');
        assert.equal((await tableRows(page)).length, 1);
        await page.click('#CopyButton');
        const copied = await page.evaluate(() => window.copied);
        assert.equal(copied.length, 1);
        assert.match(copied[0], /\tAnna M\r?\n/);
        await closePage(opened);
    });

    test('asks before ending with unsaved rows, and the browser warns before leaving the page', async () => {
        const opened = await openLogPage();
        const { page } = opened;
        await page.click('#RecordButton');

        await page.click('#Button2');
        assert.equal(await question(page), 'Messwerte speichern?');
        await answer(page, 'Abbrechen');
        assert.equal(await page.isVisible('#EndScreen'), false, 'the program goes on');
        assert.equal(await page.isVisible('#Form1'), true);

        const warning = page.waitForEvent('dialog');
        await page.close({ runBeforeUnload: true });
        const dialog = await warning;
        assert.equal(dialog.type(), 'beforeunload');
        await dialog.dismiss();
        assert.equal(page.isClosed(), false);

        await page.click('#Button2');
        const [download] = await Promise.all([page.waitForEvent('download'), answer(page, 'Speichern')]);
        assert.equal(download.suggestedFilename(), 'messprotokoll.csv');
        await page.waitForSelector('#EndScreen', { state: 'visible' });
        await closePage(opened);
    });

    test('v selbst berechnen hides the velocity in the reading, the table, the announcement and the exports', async () => {
        const opened = await openLogPage();
        const { page } = opened;
        await page.click('#RecordButton');
        await page.click('#ProtocolButton');
        await page.check('#SelfComputeCheckBox');
        const start = goldenReadings(18);
        assert.deepEqual(await tableRows(page), [[...logRow(18).slice(0, 4), '?', '', '']]);
        await page.click('#CopyButton');
        const copied = (await page.evaluate(() => window.copied))[0];
        assert.ok(!copied.includes('Rotationsgeschwindigkeit') && !copied.includes(start.Edit3), copied);
        assert.ok(copied.includes(start.Edit4));

        await page.click('#ProtocolBackButton');
        assert.equal(await page.inputValue('#Edit3'), '?');
        await page.keyboard.press('ArrowRight');
        const stepped = goldenReadings(19);
        await page.waitForFunction((angle) => document.getElementById('Edit1').value === angle,
            stepped.Edit1);
        assert.equal(await page.inputValue('#Edit3'), '?', 'a step keeps it hidden');
        assert.doesNotMatch(await page.textContent('#Readings'), /Rotationsgeschwindigkeit/);

        await page.click('#ProtocolButton');
        await page.uncheck('#SelfComputeCheckBox');
        assert.equal((await tableRows(page))[0][4], start.Edit3);
        await page.click('#ProtocolBackButton');
        assert.equal(await page.inputValue('#Edit3'), stepped.Edit3);
        await closePage(opened);
    });

    for (const ratio of [1, 2]) {
        test(`the chart at device pixel ratio ${ratio}: the markers of both sides, and the Kepler curve at 2·r0`, async () => {
            const opened = await openLogPage({ ratio });
            const { page } = opened;
            await record(page, [16, 42]);
            await page.click('#ProtocolButton');
            await page.check('#KeplerCheckBox');
            const chart = await canvasPixels(page, 'ChartPaintBox');
            const { width, height } = await page.$eval('#ChartPaintBox', (canvas) =>
                ({ width: canvas.offsetWidth, height: canvas.offsetHeight }));
            const scale = chart.width / width;
            assert.equal(scale, ratio, 'drawn at device pixels');

            // Position 16 (left side, v > 0) and its mirror 42 land on the same point: a filled
            // circle of the left side's colour, and round it the right side's open square.
            const edge = oracle.discEdge();
            const point = oracle.chartPoint(width, height, edge.radius, edge.speed);
            assert.ok(near(colourAt(chart, point.x * scale, point.y * scale), leftSide),
                `${colourAt(chart, point.x * scale, point.y * scale)} at the point's centre`);
            let squarePixels = 0;
            for (let dy = -8; dy <= 8; ++dy)
                for (let dx = -8; dx <= 8; ++dx)
                    if (near(colourAt(chart, (point.x + dx) * scale, (point.y + dy) * scale), rightSide, 30))
                        ++squarePixels;
            assert.ok(squarePixels >= 8, `${squarePixels} pixels of the right side's square`);

            // The Kepler curve at 2·r0: v(r0)/√2, where the column is darkest inside the plot,
            // between the frame above and the legend below.
            const radius = 2 * edge.radius;
            const expected = oracle.chartPoint(width, height, radius, oracle.keplerSpeed(radius));
            assert.ok(Math.abs(oracle.keplerSpeed(radius) - edge.speed / Math.SQRT2) < 1e-9);
            const column = Math.round(expected.x * scale);
            let darkest = -1;
            let darkness = Infinity;
            const top = Math.ceil(oracle.chartPoint(width, height, radius, 195).y * scale);
            const bottom = Math.floor(oracle.chartPoint(width, height, radius, 60).y * scale);
            for (let y = top; y <= bottom; ++y) {
                const [r, g, b] = colourAt(chart, column, y);
                if (r + g + b < darkness) {
                    darkness = r + g + b;
                    darkest = y;
                }
            }
            assert.ok(darkness < 200, 'a dark line crosses the column');
            assert.ok(Math.abs(darkest - expected.y * scale) <= 1.5 * scale,
                `the curve at row ${darkest}, expected ${expected.y * scale}`);
            await closePage(opened);
        });
    }
});
