// The page "Was zeigt die Kurve?" in the browser: the shared text, built as headings
// and paragraphs a screen reader moves through; it fits without scrolling; "Zurück" and Escape
// go back one page. And the class's task: "#aufgabe" and the page written to start as one.
//
// Environment: as the other browser tests, and ROTATIONSKURVE_TASK_PAGE (the task's page).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { axeFindings, closePage, openPage, pageUrl, useBrowser } from './page_support.mjs';

useBrowser();

async function openExplanation(page) {
    await page.click('#ProtocolButton');
    await page.click('#ExplainButton');
    await page.waitForSelector('#ExplainPanel:not([hidden])');
}

const shown = (page, id) => page.evaluate((which) => !document.getElementById(which).hidden, id);

describe('the explanation page', () => {
    test('shows the shared text as headings and paragraphs, fitting the page', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        const { page } = opened;
        await openExplanation(page);
        const onPage = await page.evaluate(() =>
            [...document.getElementById('ExplainText').children].map((block) => ({
                tag: block.tagName, text: block.textContent })));
        const blocks = onPage.map((block) => block.text);
        assert.equal(onPage[0].tag, 'H1');
        assert.equal(onPage.filter((block) => block.tag === 'H2').length, 6, 'a heading per part');
        // The model's numbers with the page's separator.
        const all = blocks.join('\n');
        for (const part of ['9,2\u00a0Mpc', '9,37\u00a0kpc', '157\u00a0km/s', '29,44\u00a0kpc',
            '10\u22126', 'Sonnenmassen', 'dunkle Materie'])
            assert.ok(all.includes(part), `the page says ${part}`);

        assert.equal(await page.evaluate(() => document.activeElement.id), 'ExplainText',
            'the text has the focus, so the keyboard scrolls it');
        // Longer than the page since the mass model's section: the keyboard scrolls to its end.
        const fit = await page.evaluate(() => {
            const text = document.getElementById('ExplainText');
            return { scroll: text.scrollHeight, client: text.clientHeight };
        });
        assert.ok(fit.scroll > fit.client, 'the text is longer than its box');
        // The browser may scroll smoothly: the end is reached a few frames later.
        await page.keyboard.press('End');
        await page.waitForFunction(() => {
            const text = document.getElementById('ExplainText');
            return text.scrollTop + text.clientHeight >= text.scrollHeight - 1;
        }, null, { timeout: 3000 });
        assert.equal(await page.evaluate(() => document.getElementById('ProtocolPanel').inert), true,
            'the log page beneath is out of reach');

        // A screen reader finds the page's heading and its text in the accessibility tree.
        const tree = await page.locator('#ExplainText').ariaSnapshot();
        assert.match(tree, /heading "Was zeigt die Kurve\?" \[level=1\]/);
        assert.match(tree, /heading "Die Masse innerhalb von r" \[level=2\]/);
        assert.match(tree, /dunkle Materie/);
        assert.deepEqual(await axeFindings(page), []);
        await closePage(opened);
    });

    test('Zurück and Escape go back to the log page, a second Escape to the measurement', async () => {
        const opened = await openPage();
        const { page } = opened;
        await openExplanation(page);
        await page.click('#ExplainBackButton');
        assert.equal(await shown(page, 'ExplainPanel'), false);
        assert.equal(await shown(page, 'ProtocolPanel'), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'ExplainButton');

        await page.click('#ExplainButton');
        await page.keyboard.press('Escape');
        assert.equal(await shown(page, 'ExplainPanel'), false);
        assert.equal(await shown(page, 'ProtocolPanel'), true);
        await page.keyboard.press('Escape');
        assert.equal(await shown(page, 'ProtocolPanel'), false);
        await closePage(opened);
    });
});

describe('a task for the class', () => {
    const taskState = (page) => page.evaluate(() => {
        const box = document.getElementById('SelfComputeCheckBox');
        return { checked: box.checked, disabled: box.disabled,
            description: box.getAttribute('aria-description') || '',
            velocity: document.getElementById('Edit3').value };
    });

    for (const [how, url] of [
        ['#aufgabe after the address', `${pageUrl}#aufgabe`],
        ['#aufgabe in a list of options', `${pageUrl}#galaxie=NGC3198&aufgabe&lehrer`],
        ['the page written as a task', pathToFileURL(process.env.ROTATIONSKURVE_TASK_PAGE).href],
    ]) {
        test(`${how} starts with the velocity hidden and the box locked`, async () => {
            const opened = await openPage({ url });
            const state = await taskState(opened.page);
            assert.equal(state.checked, true);
            assert.equal(state.disabled, true);
            assert.match(state.description, /Lehrkraft/);
            assert.equal(state.velocity, '?');
            await closePage(opened);
        });
    }

    test('the plain page starts as before', async () => {
        const opened = await openPage();
        const state = await taskState(opened.page);
        assert.equal(state.checked, false);
        assert.equal(state.disabled, false);
        assert.notEqual(state.velocity, '?');
        await closePage(opened);
    });
});
