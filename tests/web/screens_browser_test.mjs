// The browser edition on the screens a class uses: desktop windows, tablets and phones in either
// orientation, by mouse and by touch. The working area fits the page at pinch scale 1, follows a
// rotation, leaves a pinch and an on-screen keyboard alone, and the page never scrolls. Where the
// fitted area's normal text would be too small, the page is arranged for the screen instead and
// scrolls down only (the arrangement itself: narrow_browser_test.mjs).
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closePage, openPage, useBrowser } from './page_support.mjs';

useBrowser();

const areaWidth = 1025;
const areaHeight = 720;

// The scale in CSS pixels: the fit is reckoned in device pixels, as on the desktop.
function expectedScale(width, height, ratio) {
    const fit = Math.min((width * ratio) / areaWidth, (height * ratio) / areaHeight);
    return Math.min(Math.max(fit, 0.25), 8) / ratio;
}

async function layout(page) {
    return page.evaluate(() => {
        const rect = document.getElementById('Form1').getBoundingClientRect();
        const root = document.documentElement;
        return {
            left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
            width: rect.width,
            viewportWidth: root.clientWidth, viewportHeight: root.clientHeight,
            scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
            scrollX: window.scrollX, scrollY: window.scrollY, pinch: window.visualViewport.scale,
            // What a script, or the focus moving, could scroll: nothing.
            scrollable: [root, document.body].some((element) => {
                element.scrollTo(500, 500);
                const moved = element.scrollLeft !== 0 || element.scrollTop !== 0;
                element.scrollTo(0, 0);
                return moved;
            }),
        };
    });
}

// The form's normal text, 13 of its pixels, shown below 12 CSS pixels across the width, or below
// 10 where the height limits it.
function narrowScreen(width, height, ratio) {
    return expectedScale(width, height, ratio) * 13 < 10 || (width / areaWidth) * 13 < 12;
}

// The whole area inside the layout viewport at the expected scale, and nothing to scroll; or, on a
// narrow screen, the arrangement as wide as the page, scrolling down at most.
async function assertFitted(page, width, height, ratio, what) {
    const seen = await layout(page);
    const narrow = await page.evaluate(() => document.documentElement.classList.contains('narrow'));
    assert.equal(narrow, narrowScreen(width, height, ratio), `${what}: the arrangement`);
    if (narrow) {
        assert.equal(seen.viewportWidth, width, `${what}: layout viewport width`);
        assert.ok(Math.abs(seen.width - width) < 0.01, `${what}: arranged ${seen.width} wide`);
        assert.ok(seen.scrollWidth <= width, `${what}: the page scrolls sideways: ${JSON.stringify(seen)}`);
        assert.deepEqual([seen.scrollX, seen.pinch], [0, 1], `${what}: scrolled sideways or zoomed`);
        return;
    }
    const scale = expectedScale(width, height, ratio);
    assert.equal(seen.viewportWidth, width, `${what}: layout viewport width`);
    assert.equal(seen.viewportHeight, height, `${what}: layout viewport height`);
    assert.ok(Math.abs(seen.width - areaWidth * scale) < 0.01, `${what}: area ${seen.width} wide`);
    assert.ok(seen.left >= -0.01 && seen.top >= -0.01 && seen.right <= width + 0.01 &&
        seen.bottom <= height + 0.01, `${what}: area ${JSON.stringify(seen)} outside the page`);
    assert.ok(seen.scrollWidth <= width && seen.scrollHeight <= height && !seen.scrollable,
        `${what}: the page scrolls: ${JSON.stringify(seen)}`);
    assert.deepEqual([seen.scrollX, seen.scrollY, seen.pinch], [0, 0, 1], `${what}: scrolled or zoomed`);
}

const viewports = [
    { width: 1025, height: 720, ratio: 1, touch: false },
    { width: 1280, height: 720, ratio: 1, touch: false },
    { width: 1366, height: 768, ratio: 1, touch: false },
    { width: 1920, height: 1080, ratio: 1, touch: false },
    { width: 1024, height: 768, ratio: 1, touch: true },
    { width: 768, height: 1024, ratio: 1, touch: true },
    { width: 390, height: 844, ratio: 1, touch: true },
    { width: 1280, height: 800, ratio: 2, touch: false },
];

describe('the working area on every screen', () => {
    for (const { width, height, ratio, touch } of viewports) {
        const name = `${width}x${height}${ratio !== 1 ? ` at pixel ratio ${ratio}` : ''}${touch ? ', touch' : ''}`;
        test(`fits ${name} on loading, again after turning the screen, and stays put when the up-down takes the focus`, async () => {
            const opened = await openPage({ width, height, ratio, touch });
            const { page } = opened;
            await assertFitted(page, width, height, ratio, 'on loading');
            // Focusing the arrows' control must not scroll the page sideways.
            if (touch) await page.tap('#UpDown1-NextButton');
            else await page.click('#UpDown1-NextButton');
            await page.waitForFunction(() => document.getElementById('UpDown1').ariaValueNow === '19');
            await assertFitted(page, width, height, ratio, 'after a step');

            await page.setViewportSize({ width: height, height: width });
            // The arrangement and the width both: a phone layout 1024 wide is as wide as the
            // fitted form on 1024 x 768, so the width alone would not show the turn is done.
            const turnedNarrow = narrowScreen(height, width, ratio);
            await page.waitForFunction(([wanted, narrow]) =>
                document.documentElement.classList.contains('narrow') === narrow &&
                Math.abs(document.getElementById('Form1').getBoundingClientRect().width - wanted) < 0.01,
            [turnedNarrow ? height : areaWidth * expectedScale(height, width, ratio), turnedNarrow]);
            await assertFitted(page, height, width, ratio, 'turned');
            await closePage(opened);
        });
    }

    test('a pinch stays as the student made it, through a resize of the page', async () => {
        const opened = await openPage({ width: 1024, height: 768, touch: true });
        const { page, context } = opened;
        const before = await layout(page);
        const session = await context.newCDPSession(page);
        // What a pinch sets: the page's scale over the layout viewport.
        await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
        await page.waitForFunction(() => window.visualViewport.scale > 1.5);
        await page.evaluate(() => window.dispatchEvent(new Event('resize')));
        await page.waitForTimeout(300);
        const after = await layout(page);
        assert.ok(after.pinch > 1.5, `pinch scale ${after.pinch} after the resize`);
        assert.deepEqual([after.left, after.top, after.width], [before.left, before.top, before.width],
            'the area was refitted under the pinch');
        await closePage(opened);
    });

    test('an on-screen keyboard over a field being typed into does not refit; a real resize does', async () => {
        const opened = await openPage({ width: 1024, height: 768, touch: true });
        const { page } = opened;
        const fitted = await layout(page);
        // A field of the kind a keyboard opens for; the page's own are read-only.
        await page.evaluate(() => {
            const field = document.createElement('input');
            field.id = 'TypedInto';
            document.body.append(field);
            field.focus();
        });
        await page.setViewportSize({ width: 1024, height: 600 });
        await page.waitForTimeout(300);
        const typing = await layout(page);
        assert.deepEqual([typing.left, typing.top, typing.width], [fitted.left, fitted.top, fitted.width],
            'refitted while the keyboard was open');
        await page.setViewportSize({ width: 1024, height: 768 });
        await page.waitForTimeout(300);
        const closed = await layout(page);
        assert.deepEqual([closed.left, closed.top, closed.width], [fitted.left, fitted.top, fitted.width]);

        // The same shrink with the focus on the read-only readings is a smaller window.
        await page.evaluate(() => document.getElementById('TypedInto').remove());
        await page.focus('#Edit1');
        await page.setViewportSize({ width: 1024, height: 560 });
        await page.waitForFunction((wanted) =>
            Math.abs(document.getElementById('Form1').getBoundingClientRect().width - wanted) < 0.01,
        areaWidth * expectedScale(1024, 560, 1));
        await closePage(opened);
    });
});
