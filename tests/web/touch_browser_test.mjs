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

describe('touch', () => {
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
});
