// The browser edition's main path in an engine beside Chromium, named by ENGINE: "firefox"
// (Firefox ESR through WebDriver BiDi, in German) or "webkit" (WebKitGTK's MiniBrowser through
// its WebDriver, in English; under xvfb-run). The page is opened from file://. A browser that is
// missing fails the run.
//
// Environment: ENGINE, ROTATIONSKURVE_PAGE (the built page); FIREFOX, WEBKIT_WEBDRIVER and
// MINIBROWSER name the executables where they are not in Debian's places.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { FirefoxEngine } from './engines/firefox.mjs';
import { WebKitEngine } from './engines/webkit.mjs';
import {
    position19Readings, readings, startReadings, waitForReadings, withDecimalComma,
} from './main_path_readings.mjs';

const pageUrl = pathToFileURL(process.env.ROTATIONSKURVE_PAGE).href;

// Each engine in another language, so that both separators are seen beside Chromium's.
// A tap is touch input in Firefox; WebKitGTK's driver turns touch into mouse events.
const engines = {
    firefox: {
        launch: () => FirefoxEngine.launch({ locale: 'de-DE' }),
        language: 'de-DE',
        csvSeparator: ';',
        tap: 'touch',
    },
    webkit: {
        launch: () => WebKitEngine.launch({ locale: 'en-US' }),
        language: 'en-US',
        csvSeparator: ',',
        tap: 'mouse',
    },
};
const engine = engines[process.env.ENGINE];
if (!engine) throw new Error(`ENGINE must be one of ${Object.keys(engines).join(', ')}`);
const inLanguage = (values) => (engine.language === 'de-DE' ? withDecimalComma(values) : values);
const start = inLanguage(startReadings);
const position19 = inLanguage(position19Readings);

let browser;
before(async () => {
    browser = await engine.launch();
});
after(async () => {
    await browser?.close();
});

// The page at the given viewport, once it shows its first readings.
async function openPage(viewport) {
    const page = await browser.open(viewport);
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.getElementById('Edit1').value !== '', undefined,
        { timeout: 20000 });
    return page;
}

// Nothing failed in the page where the engine lets us see it, and nothing was fetched.
async function closePage(page) {
    const fetched = await page.evaluate(() =>
        performance.getEntriesByType('resource').map((entry) => entry.name));
    // WebKitGTK's one window keeps the page's storage from test to test; the log kept there,
    // and its durable copy in IndexedDB, would be offered to the next test.
    await page.evaluate(() => new Promise((resolve) => {
        localStorage.clear();
        const request = indexedDB.open('rotationskurve', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('eintraege');
        request.onsuccess = () => {
            const clearing = request.result.transaction('eintraege', 'readwrite');
            clearing.objectStore('eintraege').clear();
            clearing.oncomplete = () => {
                request.result.close();
                resolve();
            };
        };
        request.onerror = () => resolve();
    }));
    await page.close();
    assert.deepEqual(fetched, [], 'resources fetched beyond the page itself');
    if (page.errors) assert.deepEqual(page.errors, [], 'errors in the page');
}

const shown = (page, id) => page.evaluate((elementId) => {
    const element = document.getElementById(elementId);
    return element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
}, id);

const activeId = (page) => page.evaluate(() => document.activeElement.id);

describe(`main path in ${process.env.ENGINE}`, () => {
    test('opens from file:// with the start readings in the browser\'s language', async (t) => {
        t.diagnostic(`browser version ${await browser.version()}`);
        const page = await openPage();
        await waitForReadings(page, start);
        assert.equal(await page.evaluate(() => navigator.language), engine.language);
        assert.equal(await page.evaluate(() => location.protocol), 'file:');
        assert.equal(await activeId(page), 'UpDown1');
        assert.equal(await shown(page, 'Form1'), true);
        await closePage(page);
    });

    test('steps right by a click on the arrow and back by the arrow key', async () => {
        const page = await openPage();
        await page.click('#UpDown1-NextButton');
        await waitForReadings(page, position19);
        assert.equal(await page.evaluate(() =>
            document.getElementById('UpDown1').getAttribute('aria-valuenow')), '19');
        assert.equal(await activeId(page), 'UpDown1');
        await page.press('ArrowLeft');
        await waitForReadings(page, start);
        await closePage(page);
    });

    test('Info shows the info page and Zurück the measurement view again', async () => {
        const page = await openPage();
        await page.click('#Button1');
        assert.equal(await shown(page, 'Panel3'), true);
        await page.click('#Button3');
        assert.equal(await shown(page, 'Panel3'), false);
        assert.equal(await shown(page, 'GroupBox1'), true);
        await page.click('#UpDown1-NextButton');
        await waitForReadings(page, position19);
        await closePage(page);
    });

    test('records a position, shows it in the log and downloads the log as CSV', async () => {
        const page = await openPage();
        await page.click('#UpDown1-NextButton');
        await waitForReadings(page, position19);
        await page.click('#RecordButton');
        await page.click('#ProtocolButton');
        assert.equal(await shown(page, 'ProtocolPanel'), true);
        const rows = await page.evaluate(() => Array.from(
            document.querySelectorAll('#LogTable tbody tr'),
            (row) => Array.from(row.cells, (cell) => cell.textContent)));
        const { Edit1, Edit2, Edit3, Edit4 } = position19;
        assert.deepEqual(rows.map((row) => row.slice(0, 5)), [['19', Edit1, Edit2, Edit4, Edit3]]);

        const text = await page.download('#SaveCsvButton', 'messprotokoll.csv');
        const lines = text.replace(/^\uFEFF/, '').trimEnd().split(/\r?\n/)
            .map((line) => line.split(engine.csvSeparator));
        assert.equal(lines.length, 2, 'a header and one row');
        assert.equal(lines[0][0], 'Position');
        assert.match(lines[0][4], /km\/s/);
        assert.deepEqual(lines[1], rows[0]);
        await closePage(page);
    });

    test('keeps the log across a reload and offers it back after the first frame', async () => {
        const page = await openPage();
        await page.click('#RecordButton');
        // The tab's own entry: the page's key and the tab's id.
        const stored = await page.evaluate(() => Object.keys(localStorage)
            .filter((key) => key.startsWith(`rotationskurve:${location.pathname}#`))
            .map((key) => localStorage.getItem(key)));
        assert.equal(stored.length, 1);
        assert.match(stored[0], /^\d+\nRotationskurve-Sicherung/);
        // Left as a crash or a closed tab leaves it: the leave warning never answered.
        await page.evaluate(() => window.addEventListener('beforeunload',
            (event) => event.stopImmediatePropagation(), true));
        await page.goto(pageUrl);
        await page.waitForFunction(() => document.getElementById('Question').open &&
            document.querySelector('#Question .title').textContent ===
                'Messprotokoll wiederherstellen?', undefined, { timeout: 20000 });
        assert.match(await page.evaluate(() => document.querySelector('#Question .text').textContent),
            /^Messprotokoll vom \d\d\.\d\d\.\d{4}, \d\d:\d\d wiederherstellen\? Es enthält einen Messwert\.$/);
        await page.click('#Question .answers button[data-answer="0"]');
        await page.click('#ProtocolButton');
        const rows = await page.evaluate(() => Array.from(
            document.querySelectorAll('#LogTable tbody tr'), (row) => row.cells[0].textContent));
        assert.deepEqual(rows, ['18']);
        await closePage(page);
    });

    // The chart is drawn with the engine's own canvas, on the page's canvas itself.
    test('the mass model page: the arrow key moves a slider; its value, χ² and the chart follow', async () => {
        const page = await openPage();
        await page.click('#RecordButton');
        await page.click('#ProtocolButton');
        await page.click('#MassModelButton');
        assert.equal(await shown(page, 'MassModelPanel'), true);
        assert.equal(await activeId(page), 'MassToLightTrackBar');
        const seen = () => page.evaluate(() => {
            const chart = document.getElementById('MassChartPaintBox');
            const pixels = chart.getContext('2d').getImageData(0, 0, chart.width, chart.height).data;
            // A cheap fingerprint of the pixels, and how many of them are drawn.
            let sum = 0;
            let opaque = 0;
            for (let i = 0; i < pixels.length; i += 4) {
                sum = (sum * 31 + pixels[i] + 7 * pixels[i + 1] + 13 * pixels[i + 2]) % 1000000007;
                if (pixels[i + 3] === 255) ++opaque;
            }
            const slider = document.getElementById('MassToLightTrackBar');
            return {
                value: document.getElementById('MassToLightEdit').value,
                spoken: slider.getAttribute('aria-valuetext'),
                chiSquared: document.getElementById('MassFiguresText').textContent
                    .match(/N\s*=\s*([\d.,]+)/)?.[1],
                chart: sum, covered: opaque / (pixels.length / 4),
            };
        });
        const before = await seen();
        assert.equal(before.value, engine.language === 'de-DE' ? '0,50' : '0.50');
        assert.ok(before.chiSquared, 'the figures show χ²/N');
        assert.equal(before.covered, 1, 'the chart covers its canvas');
        await page.press('ArrowRight');
        await page.waitForFunction((old) =>
            document.getElementById('MassToLightEdit').value !== old, before.value);
        const after = await seen();
        assert.equal(after.value, engine.language === 'de-DE' ? '0,51' : '0.51');
        assert.equal(after.spoken, after.value);
        assert.notEqual(after.chiSquared, before.chiSquared);
        assert.notEqual(after.chart, before.chart, 'the chart was drawn anew');
        assert.equal(after.covered, 1);
        await closePage(page);
    });

    test(`arranged for 768 x 1024 portrait and steps by ${engine.tap}`, async () => {
        const width = 768;
        const page = await openPage({ width, height: 1024, touch: true });
        // The arrangement may follow the first readings by a frame; a wrong one is reported below.
        await page.waitForFunction(() => document.documentElement.classList.contains('narrow'),
            undefined, { timeout: 3000 }).catch(() => {});
        const seen = await page.evaluate(() => {
            const root = document.documentElement;
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            return {
                narrow: root.classList.contains('narrow'),
                viewportWidth: root.clientWidth, scrollWidth: root.scrollWidth,
                form: box('Form1').width, sky: box('Image1').width, drawing: box('PaintBox1').width,
                controlsBelowSky: box('GroupBox1').top >= box('Image1').bottom,
                text: parseFloat(getComputedStyle(document.getElementById('Label1')).fontSize),
                arrow: [box('UpDown1-NextButton').width, box('UpDown1-NextButton').height],
            };
        });
        assert.equal(seen.narrow, true, 'not arranged for the screen');
        // A desktop's classic scroll bar (headless Firefox) takes its width off the page's.
        const pageWidth = seen.viewportWidth;
        assert.ok(pageWidth <= width && pageWidth > width - 24, `page ${pageWidth} wide`);
        assert.ok(seen.scrollWidth <= pageWidth, `the page scrolls sideways: ${JSON.stringify(seen)}`);
        assert.ok(Math.abs(seen.form - pageWidth) < 0.5 && Math.abs(seen.sky - pageWidth) < 0.5 &&
            Math.abs(seen.drawing - seen.sky) < 0.5, `widths ${JSON.stringify(seen)}`);
        assert.equal(seen.controlsBelowSky, true);
        assert.ok(seen.text >= 16, `normal text ${seen.text} px`);
        assert.ok(seen.arrow[0] >= 44 && seen.arrow[1] >= 44, `arrow ${seen.arrow}`);

        await page.evaluate(() => {
            window.pointerTypes = [];
            document.addEventListener('pointerdown',
                (event) => window.pointerTypes.push(event.pointerType), true);
        });
        await page.tap('#UpDown1-NextButton');
        await waitForReadings(page, position19);
        assert.deepEqual(await page.evaluate(() => window.pointerTypes), [engine.tap]);
        await closePage(page);
    });

    // What a WebKitGTK started under the C locale reports as its language is no language tag.
    if (process.env.ENGINE === 'webkit') {
        test('under the C locale, whose "C" is no language tag, starts with German numbers', async () => {
            const underC = await WebKitEngine.launch({ locale: 'C' });
            try {
                const page = await underC.open();
                await page.goto(pageUrl);
                await page.waitForFunction(() => document.getElementById('Edit1').value !== '',
                    undefined, { timeout: 20000 });
                assert.equal(await page.evaluate(() => navigator.language), 'C');
                await waitForReadings(page, withDecimalComma(startReadings));
                await closePage(page);
            } finally {
                await underC.close();
            }
        });
    }
});
