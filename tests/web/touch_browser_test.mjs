// The browser edition by touch: a finger sliding off a held arrow stops it as the mouse does,
// every control's hit area grows to a finger's size where nothing else is, and a long press
// opens no picture menu and selects no text.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closePage, openPage, useBrowser } from './page_support.mjs';

useBrowser();

// A tablet held sideways: the area at 99.9 %.
const tablet = { width: 1024, height: 768, touch: true };

async function position(page) {
    return page.evaluate(() => Number(document.getElementById('UpDown1').ariaValueNow));
}

async function centreOf(page, selector) {
    const box = await page.locator(selector).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// How a target takes presses, by hit-testing points across and around it: points of its own box
// that miss it, points of its hit area that lie on another control of its view, and the hit
// area's extent through its centre, in CSS pixels.
async function hitArea(page, id) {
    return page.evaluate((targetId) => {
        const target = document.getElementById(targetId);
        const viewOf = (element) => element.closest('#Panel3, #ProtocolPanel, #ExplainPanel')?.id ?? 'main';
        const drawn = [...document.querySelectorAll(
            '#Form1 :is(.QLabel, .QLineEdit, .QPushButton, .QtImage, .QtPaintBox, .QTreeWidget, .QCheckBox, .arrow, .QGroupBox > .title)')]
            .filter((other) => other !== target && !other.contains(target) && !target.contains(other) &&
                other.checkVisibility() && viewOf(other) === viewOf(target))
            .map((other) => ({ id: other.id || other.className, rect: other.getBoundingClientRect() }));
        const hits = (x, y) => target.contains(document.elementFromPoint(x, y));
        const box = target.getBoundingClientRect();
        const misses = [];
        const overlaps = [];
        for (let y = Math.floor(box.top) - 30; y <= box.bottom + 30; y += 2)
            for (let x = Math.floor(box.left) - 30; x <= box.right + 30; x += 2) {
                // Chromium hit-tests a point as a pixel: edges are found to within one.
                const inside = (rect) => x > rect.left + 1 && x < rect.right - 1 &&
                    y > rect.top + 1 && y < rect.bottom - 1;
                const hit = hits(x, y);
                if (!hit && inside(box)) misses.push([x, y]);
                if (hit)
                    for (const other of drawn)
                        if (inside(other.rect)) overlaps.push(`${other.id} at ${x},${y}`);
            }
        const extent = (along) => {
            let first = null;
            let last = null;
            for (let d = -60; d <= 60 + (along ? box.width : box.height); d += 0.25) {
                const point = along ? [box.left + d, (box.top + box.bottom) / 2]
                    : [(box.left + box.right) / 2, box.top + d];
                if (hits(...point)) {
                    first ??= d;
                    last = d;
                }
            }
            return first === null ? 0 : last - first + 0.25;
        };
        return { misses: misses.length, overlaps: overlaps.slice(0, 5), width: extent(true), height: extent(false) };
    }, id);
}

// The targets of each view and how tall their hit areas get on the tablet, in CSS pixels. All
// are wide enough already, except the arrows. Where less than 44, a neighbour is that close.
const targets = {
    main: [
        { id: 'UpDown1-PrevButton', width: 44, height: 44 },
        { id: 'UpDown1-NextButton', width: 44, height: 44 },
        // Edit2 5 px above, GroupBox2's title 5 px below.
        { id: 'RecordButton', width: 150, height: 34 },
        { id: 'Button1', width: 72, height: 44 },
        { id: 'ProtocolButton', width: 69, height: 44 },
        // Half of the 15 px to Button1 above, the credit picture 7 px below.
        { id: 'Button2', width: 72, height: 39.5 },
    ],
    info: [{ id: 'Button3', width: 136, height: 44 }],
    log: [
        ...['ProtocolBackButton', 'CheckButton', 'ExplainButton', 'UndoButton',
        ].map((id) => ({ id, width: 44, height: 44 })),
        // The table 12 px above, the name field 7 px below: the gaps, not a fingertip.
        { id: 'SaveCsvButton', width: 44, height: 33.75 },
        // The second row of buttons lies 7 px below the first, and each row keeps half of that:
        // the table 12 px above the first row, the hint 11 px below the second.
        ...['DeleteRowButton', 'DeleteAllButton', 'CopyButton']
            .map((id) => ({ id, width: 44, height: 40.25 })),
        ...['OpenButton', 'PrintButton'].map((id) => ({ id, width: 44, height: 39.25 })),
        // Half of the 12 px between the rows of check boxes ("Kepler-Erwartung" and "v selbst
        // berechnen" above, "Masse M(r) zeigen" and "Prüfen" below).
        ...['KeplerCheckBox-box', 'SelfComputeCheckBox-box']
            .map((id) => ({ id, width: 44, height: 39.5 })),
        // The lower check box is held by its 6 px share above; the button is taller already.
        { id: 'MassChartCheckBox-box', width: 44, height: 30.5 },
        // The chart 11 px above, "Was zeigt die Kurve?" 10 px below: all of the one, half of
        // the other.
        { id: 'SaveChartButton', width: 44, height: 41 },
    ],
    explain: [{ id: 'ExplainBackButton', width: 136, height: 44 }],
};

describe('touch', () => {
    test('hit areas grow towards 44 CSS pixels where there is room, and never onto another control', async () => {
        const opened = await openPage(tablet);
        const { page } = opened;
        const check = async (view) => {
            for (const { id, width, height } of targets[view]) {
                const area = await hitArea(page, id);
                assert.equal(area.misses, 0, `${id}: points of its own box that miss it`);
                assert.deepEqual(area.overlaps, [], `${id}: its hit area lies on another control`);
                assert.ok(area.width >= width - 0.6 && area.height >= height - 0.6,
                    `${id}: hit area ${area.width} x ${area.height}, expected ${width} x ${height}`);
            }
        };
        await check('main');
        await page.tap('#Button1');
        await check('info');
        await page.tap('#Button3');
        await page.tap('#ProtocolButton');
        await check('log');
        await page.tap('#ExplainButton');
        await check('explain');
        await closePage(opened);
    });

    test('a long press opens no picture menu and selects no text; a double tap does not zoom; the readings stay selectable', async () => {
        const opened = await openPage(tablet);
        const { page } = opened;
        // The menu a long press would open goes to what lies under the finger: never a picture.
        await page.evaluate(() => {
            window.menuTargets = [];
            document.addEventListener('contextmenu', (event) => window.menuTargets.push(event.target.tagName));
        });
        for (const id of ['Image1', 'Image3', 'Image5']) {
            const { x, y } = await centreOf(page, `#${id}`);
            await page.mouse.click(x, y, { button: 'right' });
        }
        await page.tap('#Button1');
        const { x, y } = await centreOf(page, '#Image4');
        await page.mouse.click(x, y, { button: 'right' });
        await page.tap('#Button3');
        const targets = await page.evaluate(() => window.menuTargets);
        assert.equal(targets.length, 4);
        assert.ok(!targets.includes('IMG'), `menus asked for on ${targets}`);

        // Dragging across the labels and buttons selects nothing; across a reading, its text.
        const drag = async (from, to) => {
            const start = await centreOf(page, from);
            const end = await centreOf(page, to);
            await page.mouse.move(start.x, start.y);
            await page.mouse.down();
            await page.mouse.move(end.x, end.y, { steps: 5 });
            await page.mouse.up();
            return page.evaluate(() => String(window.getSelection()));
        };
        assert.equal(await drag('#Label1', '#Label3'), '');
        assert.equal(await drag('#Label5', '#Label8'), '');
        const edit = await page.locator('#Edit1').boundingBox();
        await page.mouse.move(edit.x + 2, edit.y + edit.height / 2);
        await page.mouse.down();
        await page.mouse.move(edit.x + edit.width - 2, edit.y + edit.height / 2, { steps: 5 });
        await page.mouse.up();
        const selected = await page.$eval('#Edit1', (field) =>
            field.value.substring(field.selectionStart, field.selectionEnd));
        assert.equal(selected, await page.inputValue('#Edit1'));

        // No double-tap zoom on the pictures, labels and buttons (a pinch still zooms).
        const actions = await page.evaluate(() => Object.fromEntries(
            ['Image1', 'Label1', 'Label10', 'Button1', 'RecordButton', 'Edit1', 'GroupBox1', 'Panel2']
                .map((id) => [id, getComputedStyle(document.getElementById(id)).touchAction])));
        for (const [id, action] of Object.entries(actions))
            assert.equal(action, 'manipulation', `touch-action of ${id}`);
        // A held arrow neither scrolls nor pans, but two fingers on it still pinch.
        assert.equal(await page.$eval('#UpDown1-NextButton', (arrow) => getComputedStyle(arrow).touchAction), 'pinch-zoom');
        await closePage(opened);
    });

    test('the grown hit areas draw nothing', async () => {
        const opened = await openPage(tablet);
        const { page } = opened;
        const still = async () => {
            // The spectrum changes five times a second; everything else must stay as it is.
            await page.evaluate(() => { document.getElementById('PaintBox2').style.visibility = 'hidden'; });
            return page.screenshot();
        };
        const grown = await still();
        await page.addStyleTag({ content: '.hit-area::before { display: none; }' });
        const plain = await still();
        assert.ok(grown.equals(plain), 'the screen differs with the hit areas');
        await closePage(opened);
    });

    test('sliding off a held arrow stops the stepping at once; sliding back does not restart it', async () => {
        const opened = await openPage(tablet);
        const { page, context } = opened;
        const session = await context.newCDPSession(page);
        const touch = (type, point) => session.send('Input.dispatchTouchEvent',
            { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
        const arrow = await centreOf(page, '#UpDown1-NextButton');
        // Well below the arrow and its grown hit area, over the group box.
        const away = { x: arrow.x, y: arrow.y + 120 };

        await touch('touchStart', arrow);
        await page.waitForTimeout(700);
        await touch('touchMove', { x: arrow.x, y: arrow.y + 40 });
        await touch('touchMove', away);
        const left = await position(page);
        assert.ok(left >= 20, `position ${left}: held long enough to repeat`);
        await page.waitForTimeout(500);
        assert.equal(await position(page), left, 'stepped on after the finger left the arrow');
        await touch('touchMove', arrow);
        await page.waitForTimeout(600);
        assert.equal(await position(page), left, 'stepped again when the finger came back');
        await touch('touchEnd');
        await page.waitForTimeout(200);
        assert.equal(await position(page), left);
        await closePage(opened);
    });

    test('a second finger makes a pinch of a press on an arrow: the stepping stops at once', async () => {
        const opened = await openPage(tablet);
        const { page, context } = opened;
        const session = await context.newCDPSession(page);
        const touch = (type, points) => session.send('Input.dispatchTouchEvent',
            { type, touchPoints: points.map(({ x, y }, id) => ({ x, y, id })) });
        const arrow = await centreOf(page, '#UpDown1-NextButton');
        const second = await centreOf(page, '#Image1');
        await touch('touchStart', [arrow]);
        await page.waitForTimeout(700);
        await touch('touchStart', [arrow, second]);
        const pinched = await position(page);
        assert.ok(pinched >= 20, `position ${pinched}: held long enough to repeat`);
        await page.waitForTimeout(600);
        assert.equal(await position(page), pinched, 'stepped on under two fingers');
        await touch('touchEnd', []);
        await closePage(opened);
    });

    test('the hint about the key M waits on a touch-only screen until a physical key is pressed', async () => {
        const hintShown = (page) => page.$eval('#HintLabel', (label) => label.checkVisibility());
        const withMouse = await openPage({ width: 1025, height: 720 });
        await withMouse.page.click('#ProtocolButton');
        assert.equal(await hintShown(withMouse.page), true, 'hidden with a mouse');
        await closePage(withMouse);

        const touchOnly = await openPage({ ...tablet });
        const { page } = touchOnly;
        await page.tap('#ProtocolButton');
        assert.equal(await hintShown(page), false, 'shown on a touch screen before any key');
        // An on-screen keyboard composing names no key: still no hint.
        await page.evaluate(() => document.dispatchEvent(
            new KeyboardEvent('keydown', { key: 'Unidentified', bubbles: true })));
        assert.equal(await hintShown(page), false, 'shown after an on-screen keyboard');
        await page.keyboard.press('Shift');
        assert.equal(await hintShown(page), true, 'still hidden after a physical key');
        await closePage(touchOnly);
    });

    test('every question\'s answers are a fingertip tall on a touch screen', async () => {
        const opened = await openPage(tablet);
        const { page } = opened;
        await page.tap('#RecordButton');
        await page.tap('#ProtocolButton');
        await page.tap('#DeleteAllButton');
        await page.waitForFunction(() => document.getElementById('Question').open);
        const heights = await page.$$eval('#Question .answers button',
            (buttons) => buttons.map((button) => button.getBoundingClientRect().height));
        assert.ok(heights.length > 1 && heights.every((height) => height >= 44), `answers ${heights} tall`);
        await page.keyboard.press('Escape');
        await closePage(opened);
    });
});
