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

// The keyboard focus on every kind of control, measured as on the desktop and as the
// accessibility guidelines measure a focus mark: the control's pixels without and with the
// focus; the changed ones are the mark, and those with at least 3 : 1 against what they showed
// before must make a solid line around the changed area. Dots make half of one.
async function focusMark(page, shown, focusable = shown) {
    const control = page.locator(focusable).first();
    const box = await page.locator(shown).first().boundingBox();
    const clip = { x: Math.max(0, box.x - 4), y: Math.max(0, box.y - 4), width: box.width + 8, height: box.height + 8 };
    await page.evaluate(() => document.activeElement?.blur());
    const without = (await page.screenshot({ clip })).toString('base64');
    // The keyboard was used last, so the focus shows as it does after Tab.
    await page.keyboard.press('Shift');
    await control.focus();
    assert.ok(await control.evaluate((element) => element.matches(':focus-visible')), `${shown} has the keyboard's focus`);
    const withFocus = (await page.screenshot({ clip })).toString('base64');
    return page.evaluate(async ([before, after]) => {
        const pixelsOf = async (png) => {
            const image = new Image();
            image.src = `data:image/png;base64,${png}`;
            await image.decode();
            const canvas = document.createElement('canvas');
            canvas.width = image.naturalWidth;
            canvas.height = image.naturalHeight;
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            return { width: canvas.width, height: canvas.height, data: context.getImageData(0, 0, canvas.width, canvas.height).data };
        };
        const luminance = (data, i) => {
            const linear = (channel) => {
                const c = channel / 255;
                return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
            };
            return 0.2126 * linear(data[i]) + 0.7152 * linear(data[i + 1]) + 0.0722 * linear(data[i + 2]);
        };
        const a = await pixelsOf(before);
        const b = await pixelsOf(after);
        let changed = 0;
        let contrasting = 0;
        let left = Infinity;
        let right = -1;
        let top = Infinity;
        let bottom = -1;
        for (let y = 0; y < b.height; ++y)
            for (let x = 0; x < b.width; ++x) {
                const i = 4 * (y * b.width + x);
                if (a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2]) continue;
                ++changed;
                left = Math.min(left, x);
                right = Math.max(right, x);
                top = Math.min(top, y);
                bottom = Math.max(bottom, y);
                const la = luminance(a.data, i);
                const lb = luminance(b.data, i);
                if ((Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05) >= 3) ++contrasting;
            }
        const perimeter = changed ? 2 * (right - left + 1 + bottom - top + 1) : 0;
        return { changed, contrasting, perimeter };
    }, [without, withFocus]);
}

describe('focus marks', () => {
    for (const ratio of [1, 1.5]) {
        test(`every kind of control marks the keyboard's focus by 3 : 1, at ${ratio * 100} %`, async () => {
            // A Full-HD laptop at 150 % shows 1280 x 720 CSS pixels.
            const opened = await openPage({ locale: 'de-DE', width: 1280, height: 720, ratio });
            const { page } = opened;
            const expectMarked = async (shown, focusable) => {
                const mark = await focusMark(page, shown, focusable);
                assert.ok(mark.changed > 0, `${shown}: the focus shows`);
                assert.ok(mark.contrasting >= mark.perimeter * 3 / 4, `${shown}: ${JSON.stringify(mark)}`);
            };
            for (const control of ['#Button1', '#UpDown1', '#Edit1', '#RecordButton']) await expectMarked(control);

            await page.focus('#UpDown1');
            await page.keyboard.press('m');
            await page.click('#ProtocolButton');
            for (const control of ['#LogTable', '#NameEdit', '#CopyButton', '#KeplerCheckBox']) await expectMarked(control);
            await page.click('#DeleteAllButton');
            await page.waitForFunction(() => document.getElementById('Question').open);
            await expectMarked('#Question .answers button');
            await page.keyboard.press('Escape');

            await page.click('#ExplainButton');
            for (const control of ['#ExplainText', '#ExplainBackButton']) await expectMarked(control);
            await page.click('#ExplainBackButton');

            await page.click('#MassModelButton');
            for (const control of ['#MassToLightTrackBar', '#BestFitButton', '#MassFiguresText', '#GasCurveCheckBox']) await expectMarked(control);
            await closePage(opened);
        });
    }
});
