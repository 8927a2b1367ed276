// Real key presses in the browser edition reach the form with their modifiers: the arrow keys
// step with Shift and stay the browser's with Ctrl or Alt.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startReadings } from './main_path_readings.mjs';
import { closePage, openPage, useBrowser, waitForReadings } from './page_support.mjs';

useBrowser();

describe('input table in the browser', () => {
    test('arrow keys step with Shift, not with Ctrl or Alt', async () => {
        const opened = await openPage();
        const { page } = opened;
        await waitForReadings(page, startReadings);
        await page.focus('#UpDown1');
        const position = () => page.getAttribute('#UpDown1', 'aria-valuenow');
        await page.keyboard.press('Shift+ArrowRight');
        assert.equal(await position(), '19');
        await page.keyboard.press('Control+ArrowRight');
        await page.keyboard.press('Alt+ArrowLeft');
        assert.equal(await position(), '19');
        await page.keyboard.press('ArrowLeft');
        assert.equal(await position(), '18');
        await closePage(opened);
    });
});
