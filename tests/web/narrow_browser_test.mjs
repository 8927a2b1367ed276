// The browser edition on phones and tablets held upright: the same controls arranged for the
// screen, by touch. The measuring loop in one view either way up, text large enough to read,
// every target a fingertip's size and clear of the others, the page scrolling down but never
// sideways, the whole path by touch, turning the device, and axe-core on every view in both
// arrangements.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { closePage, goldenReadings, openPage, useBrowser } from './page_support.mjs';

useBrowser();

const require = createRequire(import.meta.url);
// The "incomplete" findings axe cannot decide by itself, each with why it is fine.
const axeAllowed = JSON.parse(readFileSync(new URL('./axe_incomplete_allowed.json', import.meta.url), 'utf8'));

const phone = { width: 390, height: 844, touch: true };
const smallPhone = { width: 360, height: 640, touch: true };
const uprightTablet = { width: 768, height: 1024, touch: true };
// Phones lose 56 to 100 px to the browser's bars, either way up.
const barredPhone = { width: 360, height: 560, touch: true };
const sideways = { width: 844, height: 390, touch: true };
const barredSideways = { width: 844, height: 330, touch: true };

// The measuring loop: the sky with the beam, the arrows and "Messwert übernehmen", the spectrum,
// f and v.
const loop = ['PaintBox1', 'UpDown1', 'RecordButton', 'PaintBox2', 'Edit4', 'Edit3'];

// Controls drawn on top of another on purpose: a drawing over its picture, a subscript.
const layered = [['Image1', 'PaintBox1'], ['Image3', 'PaintBox2'], ['Label12', 'Label4']];

// What the student sees of the view shown now, all measured in the page: the arrangement, any
// sideways scrolling, text below the sizes, targets too small or covered, controls overlapping,
// and the top headings.
async function survey(page) {
    return page.evaluate((pairs) => {
        const root = document.documentElement;
        const shown = (element) => element.checkVisibility() && !element.closest('[inert]');
        const scope = document.getElementById('Question').open
            ? [document.getElementById('Question')] : [document.getElementById('Form1')];
        const small = [];
        const notNormal = [];
        for (const container of scope) {
            const walker = document.createTreeWalker(container, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                const element = node.parentElement;
                if (!node.textContent.trim() || !shown(element)) continue;
                const size = parseFloat(getComputedStyle(element).fontSize);
                const name = element.id || element.className || element.tagName;
                if (size < 14) small.push(`${name} ${size}px`);
                // The form's normal text: everything but the subscript and formulas' indices.
                if (size < 16 && !element.closest('#Label4, sub, sup')) notNormal.push(`${name} ${size}px`);
            }
            for (const field of container.querySelectorAll('input[type="text"], input:not([type])')) {
                const size = parseFloat(getComputedStyle(field).fontSize);
                if (shown(field) && size < 16) notNormal.push(`${field.id} ${size}px`);
            }
        }
        // A question open is all that takes presses.
        const targets = [...document.querySelectorAll(document.getElementById('Question').open
            ? '#Question button'
            : '#Form1 :is(.QPushButton, .arrow, .QCheckBox, td.editable)')].filter(shown);
        const tooSmall = [];
        const covered = [];
        for (const target of targets) {
            target.scrollIntoView({ block: 'center', inline: 'center' });
            const box = target.getBoundingClientRect();
            const name = target.id || target.textContent;
            if (box.width < 44 - 0.01 || box.height < 44 - 0.01)
                tooSmall.push(`${name} ${box.width} x ${box.height}`);
            const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
            if (!target.contains(hit)) covered.push(`${name} under ${hit?.id || hit?.tagName}`);
        }
        window.scrollTo(0, 0);
        const drawn = [...document.querySelectorAll(
            '#Form1 :is(.QLabel, .QLineEdit, .QPushButton, .QtImage, .QtPaintBox, .QTreeWidget, .QTextBrowser, .QCheckBox, .QtUpDown, .QGroupBox > .title)')]
            .filter((element) => shown(element) && !element.classList.contains('spoken-only'));
        const overlaps = [];
        const allowed = (a, b) => pairs.some(([x, y]) => (a.id === x && b.id === y) || (a.id === y && b.id === x));
        for (let i = 0; i < drawn.length; ++i)
            for (let j = i + 1; j < drawn.length; ++j) {
                const [a, b] = [drawn[i], drawn[j]];
                if (a.contains(b) || b.contains(a) || allowed(a, b)) continue;
                const r = a.getBoundingClientRect();
                const s = b.getBoundingClientRect();
                const across = Math.min(r.right, s.right) - Math.max(r.left, s.left);
                const down = Math.min(r.bottom, s.bottom) - Math.max(r.top, s.top);
                if (across > 0.5 && down > 0.5) overlaps.push(`${a.id || a.className} on ${b.id || b.className}`);
            }
        window.scrollTo(500, 0);
        const sideways = window.scrollX !== 0 || root.scrollWidth > root.clientWidth;
        window.scrollTo(0, 0);
        const headings = [...document.querySelectorAll('h1')].filter(shown).map((h) => h.textContent);
        return {
            narrow: root.classList.contains('narrow'), sideways, small, notNormal, tooSmall, covered,
            overlaps, headings, targets: targets.length,
        };
    }, layered);
}

function assertArranged(seen, what) {
    assert.equal(seen.narrow, true, `${what}: not the narrow arrangement`);
    assert.equal(seen.sideways, false, `${what}: the page scrolls sideways`);
    assert.deepEqual(seen.small, [], `${what}: text below 14 px`);
    assert.deepEqual(seen.notNormal, [], `${what}: normal text below 16 px`);
    assert.deepEqual(seen.tooSmall, [], `${what}: targets below 44 x 44`);
    assert.deepEqual(seen.covered, [], `${what}: targets covered`);
    assert.deepEqual(seen.overlaps, [], `${what}: controls on each other`);
    assert.equal(seen.headings.length, 1, `${what}: top headings ${seen.headings}`);
    assert.ok(seen.targets > 0, `${what}: no targets found`);
}

async function position(page) {
    return Number(await page.getAttribute('#UpDown1', 'aria-valuenow'));
}

async function column(page, title) {
    return page.evaluate((wanted) => {
        const titles = Array.from(document.querySelectorAll('#LogTable thead th'), (th) => th.textContent);
        const index = titles.indexOf(wanted);
        return Array.from(document.querySelectorAll('#LogTable tbody tr'), (row) => row.cells[index].textContent);
    }, title);
}

async function axeResults(page) {
    if (!(await page.evaluate(() => typeof window.axe !== 'undefined')))
        await page.evaluate(readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    const results = await page.evaluate(async () => {
        const found = await window.axe.run(document);
        const lines = (list) => list.flatMap((rule) => rule.nodes.map((node) => ({
            rule: rule.id, target: node.target.join(' '),
        })));
        return { violations: lines(found.violations), incomplete: lines(found.incomplete) };
    });
    const undecided = results.incomplete.filter(({ rule, target }) =>
        !axeAllowed.some((entry) => entry.rule === rule && new RegExp(entry.target).test(target)));
    return { violations: results.violations, undecided };
}

describe('the narrow arrangement', () => {
    for (const screen of [phone, smallPhone, uprightTablet]) {
        test(`${screen.width}x${screen.height}: every view readable and pressable, and the whole path by touch`, async () => {
            const opened = await openPage(screen);
            const { page } = opened;
            assertArranged(await survey(page), 'the main view');

            const start = await position(page);
            for (let i = 0; i < 3; ++i) await page.tap('#UpDown1-NextButton');
            await page.waitForFunction((wanted) =>
                document.getElementById('UpDown1').ariaValueNow === String(wanted), start + 3);
            await page.tap('#RecordButton');

            await page.tap('#Button1');
            assertArranged(await survey(page), 'the info page');
            // Its words as text across the width, not its picture shrunk to it.
            const info = await page.evaluate(() => {
                const text = document.getElementById('Image4-text');
                const box = text.getBoundingClientRect();
                return {
                    picture: document.getElementById('Image4').checkVisibility(),
                    width: box.width, height: box.height, viewport: innerWidth,
                    sizes: [...text.querySelectorAll('p')].map((p) => parseFloat(getComputedStyle(p).fontSize)),
                };
            });
            assert.equal(info.picture, false, 'the info picture is shown');
            assert.ok(info.width >= Math.min(info.viewport, 1000) - 40 && info.height > 300, `info text ${JSON.stringify(info)}`);
            assert.ok(info.sizes.length > 3 && info.sizes.every((size) => size >= 16), `info text sizes ${info.sizes}`);
            await page.tap('#Button3');

            await page.tap('#ProtocolButton');
            await page.tap('#SelfComputeCheckBox-box');
            assertArranged(await survey(page), 'the log page');
            const cell = page.locator('#LogTable tbody tr:nth-child(1) td.editable');
            await cell.tap();
            if (!(await page.evaluate(() => document.activeElement.id === 'LogTable-editor'))) await cell.tap();
            const own = goldenReadings(start + 3).Edit3;
            await page.keyboard.type(own);
            // A number keyboard, and the sign beside it for the phones whose keyboard has none.
            assert.equal(await page.getAttribute('#LogTable-editor', 'inputmode'), 'decimal');
            const flipped = own.startsWith('-') ? own.slice(1) : `-${own}`;
            for (const expected of [flipped, own]) {
                await page.tap('#LogTable-sign');
                assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.value]),
                    ['LogTable-editor', expected]);
            }
            await page.keyboard.press('Enter');
            await page.tap('#CheckButton');
            assert.deepEqual(await column(page, 'v in\nkm/s'), ['?']);
            assert.deepEqual(await column(page, 'Prüfung'), ['richtig']);
            // The verdicts in the table's view, not beyond its edge.
            const edges = await page.evaluate(() => {
                const grid = document.getElementById('LogTable').getBoundingClientRect();
                const titles = [...document.querySelectorAll('#LogTable thead th')].map((th) => th.textContent);
                const verdicts = titles.indexOf('Prüfung') + 1;
                const cells = [...document.querySelectorAll(`#LogTable tr > :nth-child(${verdicts})`)]
                    .map((c) => c.getBoundingClientRect());
                return {
                    grid: [grid.left, grid.right],
                    cells: [Math.min(...cells.map((c) => c.left)), Math.max(...cells.map((c) => c.right))],
                };
            });
            assert.ok(edges.cells[0] >= edges.grid[0] - 0.5 && edges.cells[1] <= edges.grid[1] + 0.5,
                `verdict column at ${edges.cells}, the table at ${edges.grid}`);

            // Deleting and undoing are heard through the one live region.
            await page.tap('#LogTable tbody tr:nth-child(1) td:first-child');
            await page.tap('#DeleteRowButton');
            await page.waitForFunction(() => /gelöscht/.test(document.getElementById('Readings').textContent));
            await page.tap('#UndoButton');
            await page.waitForFunction(() => /rückgängig/.test(document.getElementById('Readings').textContent));

            await page.tap('#DeleteAllButton');
            await page.waitForFunction(() => document.getElementById('Question').open);
            assertArranged(await survey(page), 'a question');
            await page.keyboard.press('Escape');

            await page.tap('#ExplainButton');
            assertArranged(await survey(page), 'the explanation');
            await page.tap('#ExplainBackButton');
            await page.tap('#ProtocolBackButton');
            assert.equal(await page.isVisible('#RecordButton'), true);
            await closePage(opened);
        });
    }

    for (const screen of [smallPhone, barredPhone, phone, sideways, barredSideways, uprightTablet]) {
        test(`${screen.width}x${screen.height}: the measuring loop in one view, readable and pressable`, async () => {
            const opened = await openPage(screen);
            const { page } = opened;
            const seen = await page.evaluate((ids) => ids.map((id) => {
                const box = document.getElementById(id).getBoundingClientRect();
                return { id, top: box.top, bottom: box.bottom, left: box.left, right: box.right, height: box.height };
            }), loop);
            for (const { id, top, bottom, left, right, height } of seen) {
                assert.ok(height > 0, `${id} not shown`);
                assert.ok(top >= 0 && left >= -0.5 && bottom <= screen.height + 0.5 && right <= screen.width + 0.5,
                    `${id} at ${left}..${right} x ${top}..${bottom}, beyond ${screen.width}x${screen.height}`);
            }
            // Sideways the spectrum and the readings lie beside the sky, not below it.
            const at = Object.fromEntries(seen.map((box) => [box.id, box]));
            if (screen.width > screen.height)
                assert.ok(at.PaintBox2.left >= at.PaintBox1.right && at.PaintBox2.top < at.PaintBox1.bottom,
                    `the spectrum ${JSON.stringify(at.PaintBox2)} beside the sky ${JSON.stringify(at.PaintBox1)}`);
            assertArranged(await survey(page), 'the main view');
            await closePage(opened);
        });
    }

    test('a slider takes the focus when a finger touches it', async () => {
        const opened = await openPage(phone);
        const { page } = opened;
        await page.tap('#ProtocolButton');
        await page.tap('#MassModelButton');
        for (const slider of ['MassToLightTrackBar', 'CoreRadiusTrackBar']) {
            await page.tap(`#${slider}`);
            assert.equal(await page.evaluate(() => document.activeElement.id), slider);
        }
        await closePage(opened);
    });

    test('each drawing at its own scale: the sky and the spectrum fill their width, the charts lay themselves out for it', async () => {
        const ratio = 3;
        const opened = await openPage({ ...phone, ratio });
        const { page } = opened;
        const backing = (ids) => page.evaluate((names) => Object.fromEntries(names.map((id) => {
            const canvas = document.getElementById(id);
            const box = canvas.getBoundingClientRect();
            return [id, { width: canvas.width, height: canvas.height, shownWidth: box.width, shownHeight: box.height }];
        })), ids);
        // The sky and the spectrum: device pixels for the width shown, the drawing's own shape;
        // of the sky only the galaxy's band is shown, 220 of its 720 rows.
        const seen = await backing(['PaintBox1', 'PaintBox2']);
        for (const [id, designWidth, designHeight, shownRows] of [['PaintBox1', 800, 720, 220], ['PaintBox2', 210, 130, 130]]) {
            const { width, height, shownWidth, shownHeight } = seen[id];
            assert.ok(Math.abs(width - shownWidth * ratio) <= 1, `${id}: ${width} device pixels for ${shownWidth} CSS`);
            assert.ok(Math.abs(height - (width * designHeight) / designWidth) <= 1, `${id}: ${width} x ${height}`);
            assert.ok(Math.abs(shownHeight - (shownWidth * shownRows) / designWidth) <= 1, `${id} shown ${shownWidth} x ${shownHeight}`);
        }
        // The charts: one CSS pixel per logical pixel, so their labels keep their 14 px; laid out
        // once, not anew for a size they gave themselves.
        for (const [id, button] of [['ChartPaintBox', '#ProtocolButton'], ['MassChartPaintBox', '#MassModelButton']]) {
            await page.tap(button);
            await page.waitForFunction(([chartId, r]) => {
                const chart = document.getElementById(chartId);
                return Math.abs(chart.width - chart.getBoundingClientRect().width * r) <= 1;
            }, [id, ratio], { timeout: 2000 }).catch(() => {});
            const { [id]: chart } = await backing([id]);
            assert.ok(chart.shownWidth < 390, `${id} ${chart.shownWidth} wide`);
            assert.ok(Math.abs(chart.width - chart.shownWidth * ratio) <= 1 &&
                Math.abs(chart.height - chart.shownHeight * ratio) <= 1, `${id} ${JSON.stringify(chart)}`);
        }
        await closePage(opened);
    });

    // The scaled form wherever its normal text reaches 12 CSS pixels across the screen's width,
    // and 10 where the height limits it (a laptop's or projector's browser below its bars); the
    // arrangement below that.
    test('the switch lies where the scaled form\'s normal text would fall below 12 px across, 10 px down', async () => {
        const cases = [
            { width: 1025, height: 720, narrow: false, least: 13 },
            { width: 1024, height: 768, narrow: false, least: 12 },
            { width: 1366, height: 768, narrow: false, least: 12 },
            { width: 1280, height: 720, narrow: false, least: 12 },
            { width: 1366, height: 657, narrow: false, least: 10 },
            { width: 1280, height: 610, narrow: false, least: 10 },
            { width: 948, height: 700, narrow: false, least: 12 },
            { width: 944, height: 700, narrow: true },
            // Upright iPads: the scaled form's text would be 10.4 px.
            { width: 820, height: 1180, narrow: true },
            { width: 834, height: 1194, narrow: true },
            { width: 1025, height: 552, narrow: true },
            { width: 844, height: 390, narrow: true },
            // Out of the arrangement by its height alone; where a browser draws classic scroll
            // bars, the arrangement's is no reason to stay in it.
            { width: 1000, height: 550, narrow: true },
            { width: 1000, height: 620, narrow: false, least: 11 },
        ];
        // A desktop window.
        const opened = await openPage({ width: 1025, height: 720 });
        const { page } = opened;
        for (const { width, height, narrow, least } of cases) {
            await page.setViewportSize({ width, height });
            // Until the page has fitted itself to the new size: the arrangement, or the form at
            // the scale that fills the window.
            await page.waitForFunction(([wanted, fit]) => {
                const label = document.getElementById('Label1');
                return document.documentElement.classList.contains('narrow') === wanted &&
                    (wanted || Math.abs(label.getBoundingClientRect().height / label.offsetHeight - fit) < 0.001);
            }, [narrow, Math.min(width / 1025, height / 720)], { timeout: 2000 }).catch(() => {});
            const seen = await page.evaluate(() => ({
                narrow: document.documentElement.classList.contains('narrow'),
                label: parseFloat(getComputedStyle(document.getElementById('Label1')).fontSize) *
                    document.getElementById('Label1').getBoundingClientRect().height /
                    document.getElementById('Label1').offsetHeight,
            }));
            assert.equal(seen.narrow, narrow, `${width}x${height}`);
            assert.ok(seen.label >= (narrow ? 16 : least), `${width}x${height}: normal text ${seen.label} px`);
        }
        await closePage(opened);
    });

    const turns = [
        { from: uprightTablet, to: { width: 1024, height: 768 }, narrowAfter: false },
        { from: phone, to: { width: 844, height: 390 }, narrowAfter: true },
    ];
    for (const { from, to, narrowAfter } of turns) {
        test(`turning ${from.width}x${from.height} keeps the position, the page, the log and the open edit`, async () => {
            const opened = await openPage(from);
            const { page } = opened;
            await page.tap('#UpDown1-NextButton');
            await page.tap('#RecordButton');
            const stepped = await position(page);
            await page.tap('#ProtocolButton');
            await page.tap('#SelfComputeCheckBox-box');
            const cell = page.locator('#LogTable tbody tr:nth-child(1) td.editable');
            await cell.tap();
            if (!(await page.evaluate(() => document.activeElement.id === 'LogTable-editor'))) await cell.tap();
            await page.keyboard.type('12');
            for (const size of [to, from]) {
                await page.setViewportSize({ width: size.width, height: size.height });
                const narrow = size === from ? true : narrowAfter;
                await page.waitForFunction((wanted) =>
                    document.documentElement.classList.contains('narrow') === wanted, narrow);
                const state = await page.evaluate(() => ({
                    log: document.getElementById('ProtocolPanel').checkVisibility(),
                    editing: document.activeElement.id,
                    typed: document.activeElement.value,
                    rows: document.querySelectorAll('#LogTable tbody tr').length,
                }));
                assert.deepEqual(state, { log: true, editing: 'LogTable-editor', typed: '12', rows: 1 },
                    `at ${size.width}x${size.height}`);
                assert.equal(await position(page), stepped);
            }
            await page.keyboard.type('3');
            await page.keyboard.press('Enter');
            assert.deepEqual(await column(page, 'v eigen\nin km/s'), ['123']);
            await closePage(opened);
        });
    }

    for (const screen of [phone, uprightTablet, { width: 1025, height: 720, touch: false }]) {
        test(`axe-core at ${screen.width}x${screen.height}: no violation, nothing left undecided`, async () => {
            const opened = await openPage({ ...screen, locale: 'de-DE' });
            const { page } = opened;
            const press = (selector) => (screen.touch ? page.tap(selector) : page.click(selector));
            const check = async (view) => {
                const { violations, undecided } = await axeResults(page);
                assert.deepEqual(violations, [], `violations on ${view}`);
                assert.deepEqual(undecided, [], `undecided on ${view}`);
                const headings = await page.evaluate(() => [...document.querySelectorAll('h1')]
                    .filter((h) => h.checkVisibility() && !h.closest('[inert]')).length);
                assert.equal(headings, 1, `top headings on ${view}`);
            };
            await check('the main view');
            await press('#RecordButton');
            await press('#Button1');
            await check('the info page');
            await press('#Button3');
            await press('#ProtocolButton');
            await press('#SelfComputeCheckBox-box');
            await check('the log page');
            await press('#DeleteAllButton');
            await page.waitForFunction(() => document.getElementById('Question').open);
            await check('a question');
            await page.keyboard.press('Escape');
            await press('#ExplainButton');
            await check('the explanation');
            await closePage(opened);
        });
    }
});
