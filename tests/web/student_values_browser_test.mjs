// The students' own velocities in the browser edition: typed into the table's cell from the
// keyboard and by a tap, the message at the cell for a refused text, what Chromium's
// accessibility tree makes of the cell and the message, their marker on the chart, and
// "Prüfen".
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import {
    canvasPixels, closePage, goldenReadings, openPage, stepTo, useBrowser,
} from './page_support.mjs';

const require = createRequire(import.meta.url);
const oracle = await require(process.env.DRAWING_ORACLE)();

const studentColour = [0, 158, 115];

useBrowser();

// Rows 42 and 16 (the edges of the visible disc) on the log's page in "v selbst berechnen",
// the first row selected.
async function openSelfCompute(options) {
    const opened = await openPage(options);
    const { page } = opened;
    for (const position of [42, 16]) {
        await stepTo(page, position);
        await page.keyboard.press('m');
    }
    await page.click('#ProtocolButton');
    await page.check('#SelfComputeCheckBox');
    await page.focus('#LogTable');
    await page.keyboard.press('Home');
    return opened;
}

async function column(page, title) {
    return page.evaluate((wanted) => {
        const titles = Array.from(document.querySelectorAll('#LogTable thead th'),
            (th) => th.textContent);
        const index = titles.indexOf(wanted);
        if (index < 0) return null;
        return Array.from(document.querySelectorAll('#LogTable tbody tr'),
            (row) => row.cells[index].textContent);
    }, title);
}

async function axNodes(page) {
    const session = await page.context().newCDPSession(page);
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role?.value, name: node.name?.value ?? '',
        describedBy: (node.properties ?? []).find((p) => p.name === 'describedby'),
    }));
}

function near(actual, expected, tolerance = 12) {
    return actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
}

describe('the students\' own velocities in the browser', () => {
    test('typed into the cell with either separator, shown in the browser\'s; Escape drops the typing', async () => {
        const opened = await openSelfCompute({ locale: 'de-DE' });
        const { page } = opened;
        await page.keyboard.press('-');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'LogTable-editor');
        await page.keyboard.type('156.5');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'LogTable',
            'the grid has the focus again');
        assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['-156,5', '']);

        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('F2');
        await page.keyboard.type('157,25');
        await page.keyboard.press('Enter');
        assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['-156,5', '157,25']);

        await page.keyboard.press('Enter');
        await page.keyboard.type('9');
        await page.keyboard.press('Escape');
        assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['-156,5', '157,25']);
        assert.equal(await page.isVisible('#ProtocolPanel'), true, 'Escape left only the cell');
        await closePage(opened);
    });

    test('a refused text gets an alert at the cell, read in the accessibility tree, and is not stored', async () => {
        const opened = await openSelfCompute();
        const { page } = opened;
        await page.keyboard.press('F2');
        const nodes = await axNodes(page);
        assert.ok(nodes.some((n) => n.role === 'textbox' &&
            n.name === 'Eigene Geschwindigkeit in km/s, Position 42'), 'a named text field');
        await page.keyboard.type('schnell');
        await page.keyboard.press('Enter');
        const message = page.locator('#LogTable-error');
        assert.equal(await message.isVisible(), true);
        assert.match(await message.textContent(), /„schnell“ ist keine Zahl/);
        assert.equal(await message.getAttribute('role'), 'alert');
        assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['', '']);
        const alerts = (await axNodes(page)).filter((n) => n.role === 'alert');
        assert.equal(alerts.length, 1);
        // At the cell: just below it.
        const cell = await page.locator('#LogTable tbody tr:first-child td.editable').boundingBox();
        const box = await message.boundingBox();
        assert.ok(Math.abs(box.y - (cell.y + cell.height)) <= 2, `${box.y} against ${cell.y + cell.height}`);
        assert.equal(await page.locator('#LogTable tbody tr:first-child td.editable')
            .getAttribute('aria-describedby'), 'LogTable-error');

        await page.keyboard.press('F2');
        await page.keyboard.type('501');
        await page.keyboard.press('Enter');
        assert.match(await message.textContent(), /zwischen -500 und 500 km\/s/);
        await page.keyboard.press('F2');
        await page.keyboard.type('150');
        await page.keyboard.press('Enter');
        assert.equal(await message.isVisible(), false);
        assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['150', '']);
        await closePage(opened);
    });

    test('a tap on the selected row\'s cell opens it on a touch screen', async () => {
        const opened = await openSelfCompute({ width: 390, height: 844, touch: true });
        const { page } = opened;
        const cell = page.locator('#LogTable tbody tr:nth-child(2) td.editable');
        await cell.tap();
        await cell.tap();
        assert.equal(await page.evaluate(() => document.activeElement.id), 'LogTable-editor');
        await page.keyboard.type('140');
        await page.keyboard.press('Enter');
        assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['', '140']);
        await closePage(opened);
    });

    test('their value has its own marker; Prüfen gives a verdict and keeps the answer hidden', async () => {
        const opened = await openSelfCompute();
        const { page } = opened;
        assert.equal(await page.isEnabled('#CheckButton'), true);
        await page.keyboard.type('-120');
        await page.keyboard.press('Enter');
        const chart = await canvasPixels(page, 'ChartPaintBox');
        const { width, height } = await page.$eval('#ChartPaintBox', (canvas) =>
            ({ width: canvas.offsetWidth, height: canvas.offsetHeight }));
        const edge = oracle.discEdge();
        const point = oracle.chartPoint(width, height, edge.radius, 120);
        const i = (Math.round(point.y) * chart.width + Math.round(point.x)) * 4;
        const pixel = Array.from(chart.bytes.subarray(i, i + 3));
        assert.ok(near(pixel, studentColour), `${pixel} at the students' point`);

        assert.deepEqual(await column(page, 'v in\nkm/s'), ['?', '?']);
        await page.click('#CheckButton');
        // A verdict, never the answer.
        assert.deepEqual(await column(page, 'v in\nkm/s'), ['?', '?']);
        assert.deepEqual(await column(page, 'Prüfung'), ['zu klein', '']);
        await page.uncheck('#SelfComputeCheckBox');
        assert.equal(await page.isEnabled('#CheckButton'), false);
        assert.deepEqual(await column(page, 'Prüfung'), ['zu klein', ''], 'the record stays');
        await closePage(opened);
    });

    // The widest texts: a verdict of the wrong sign and the outermost positions, with the largest
    // radii and masses, in the smallest window that shows the form at its own size.
    test('after Prüfen every column is in view whole, with nothing to scroll to sideways', async () => {
        const opened = await openSelfCompute({ locale: 'de-DE', width: 1025, height: 720 });
        const { page } = opened;
        await page.click('#ProtocolBackButton');
        for (const position of [1, 57]) {
            await stepTo(page, position);
            await page.keyboard.press('m');
        }
        await page.click('#ProtocolButton');
        await page.focus('#LogTable');
        await page.keyboard.press('Home');
        const outermost = goldenReadings(57, 'de').Edit3;
        await page.keyboard.press('F2');
        await page.keyboard.type(outermost.startsWith('-') ? outermost.slice(1) : `-${outermost}`);
        await page.keyboard.press('Enter');
        await page.click('#CheckButton');
        assert.equal((await column(page, 'Prüfung'))[0], 'Vorzeichen falsch');
        const fit = await page.$eval('#LogTable', (grid) => ({
            grid: grid.clientWidth,
            table: grid.querySelector('table').scrollWidth,
            cut: Array.from(grid.querySelectorAll('th, td'))
                .filter((cell) => cell.scrollWidth > cell.clientWidth)
                .map((cell) => cell.textContent),
        }));
        assert.ok(fit.table <= fit.grid, `the table needs ${fit.table} px of ${fit.grid}`);
        assert.deepEqual(fit.cut, [], 'no text cut short');
        await closePage(opened);
    });
});
