// The form's one input table in the browser edition: every control it names, fired on the real
// page element, reaches its handler, and the arrow keys follow the table's modifier rules.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startReadings } from './main_path_readings.mjs';
import { closePage, openPage, useBrowser, waitForReadings } from './page_support.mjs';

useBrowser();

describe('input table in the browser', () => {
    test('every control of the table reaches its handler through its page element', async () => {
        const opened = await openPage();
        const { page } = opened;
        await waitForReadings(page, startReadings);
        const bindings = await page.evaluate(() => Module.inputBindings());
        assert.ok(bindings.length >= 15, 'the table reaches the page');
        // "Ende" ends the program, so it comes last.
        const ordered = [...bindings.filter((b) => b.control !== 'Button2'),
            ...bindings.filter((b) => b.control === 'Button2')];
        for (const { control, event } of ordered) {
            // The event the control's element raises when used; hidden pages and questions in
            // the way do not matter to the binding.
            await page.evaluate(({ control, event }) => {
                const element = document.getElementById(control);
                // A button disabled in this state ("Prüfen" outside its mode) has its binding
                // all the same.
                element.disabled = false;
                if (event === 'click') element.click();
                else element.dispatchEvent(new Event('change', { bubbles: true }));
                const question = document.getElementById('Question');
                if (question && question.open) question.close();
            }, { control, event });
        }
        const handled = await page.evaluate(() => Module.controlEventsHandled());
        for (const { control } of bindings)
            assert.equal(handled[control], 1, `${control} ran its handler once`);
        await closePage(opened);
    });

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
