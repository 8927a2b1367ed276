// The page checked by an outside tool: axe-core (from npm) run inside the page on every view and
// every question the page can ask. No finding of any impact may remain.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { axeFindings, closePage, openPage, useBrowser } from './page_support.mjs';

useBrowser();

async function assertClean(page, view) {
    assert.deepEqual(await axeFindings(page), [], `axe on ${view}`);
}

async function questionOpen(page, title) {
    await page.waitForFunction((wanted) => {
        const dialog = document.getElementById('Question');
        return dialog.open && dialog.querySelector('.title').textContent === wanted;
    }, title);
}

describe('accessibility, as axe-core finds it', () => {
    test('the main view, the info page, the log page empty and filled, and the end screen', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        const { page } = opened;
        await assertClean(page, 'the main view');
        await page.click('#Button1');
        await assertClean(page, 'the info page');
        await page.click('#Button3');
        await page.click('#ProtocolButton');
        await assertClean(page, 'the empty log page');
        await page.click('#ProtocolBackButton');
        await page.focus('#UpDown1');
        for (const key of ['m', 'ArrowRight', 'm']) await page.keyboard.press(key);
        await page.click('#ProtocolButton');
        await page.check('#KeplerCheckBox');
        await assertClean(page, 'the log page with two rows and the chart');
        await page.click('#ProtocolBackButton');
        await page.click('#Button2');
        await answerWith(page, 'Verwerfen');
        await page.waitForSelector('#EndScreen', { state: 'visible' });
        await assertClean(page, 'the end screen');
        await closePage(opened);
    });

    test('every question the page asks', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        const { page } = opened;
        // An empty log: copying it is answered with a message.
        await page.click('#ProtocolButton');
        await page.click('#CopyButton');
        await page.waitForFunction(() => document.getElementById('Question').open);
        await assertClean(page, 'the message about the empty log');
        await page.keyboard.press('Escape');

        await page.click('#ProtocolBackButton');
        await page.click('#RecordButton');
        await page.click('#ProtocolButton');
        await page.click('#DeleteAllButton');
        await questionOpen(page, 'Alle Messwerte löschen?');
        await assertClean(page, 'the question before deleting all');
        await page.keyboard.press('Escape');

        await page.click('#ProtocolBackButton');
        await page.click('#Button2');
        await questionOpen(page, 'Messwerte speichern?');
        await assertClean(page, 'the question before ending with unsaved rows');
        await page.keyboard.press('Escape');
        await closePage(opened);
    });
});

async function answerWith(page, prefix) {
    await page.waitForFunction(() => document.getElementById('Question').open);
    const answers = await page.$$eval('#Question .answers button', (buttons) => buttons.map((b) => b.textContent));
    const wanted = answers.find((text) => text.startsWith(prefix));
    assert.ok(wanted, `no answer ${prefix} among ${answers}`);
    await page.click(`#Question .answers button:has-text("${wanted}")`);
}
