// The mass model's page in the browser: its sliders move by key and by touch, each move reaching
// the chart's pixels, the value beside the slider, the value a screen reader hears and the
// figures; the page passes axe-core; Escape goes back to the log's page.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { axeFindings, canvasPixels, closePage, openPage, useBrowser } from './page_support.mjs';

useBrowser();

async function openModel(page) {
    await page.click('#RecordButton');
    await page.click('#ProtocolButton');
    await page.click('#MassModelButton');
    await page.waitForSelector('#MassModelPanel:not([hidden])');
}

const sliderState = (page, id) => page.evaluate((sliderId) => {
    const slider = document.getElementById(sliderId);
    return { value: slider.valueAsNumber, spoken: slider.getAttribute('aria-valuetext'),
        label: slider.labels[0]?.textContent ?? '', name: slider.getAttribute('aria-label') };
}, id);
const text = (page, id) => page.evaluate((which) => {
    const element = document.getElementById(which);
    return element.value ?? element.textContent;
}, id);
const figures = (page) => page.evaluate(() => document.getElementById('MassFiguresText').textContent);
const samePixels = (a, b) => Buffer.from(a.bytes).equals(Buffer.from(b.bytes));

describe('the mass model page', () => {
    test('keys move the focused slider; the chart, the value and the figures follow', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        const { page } = opened;
        await openModel(page);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'MassToLightTrackBar');
        const start = await sliderState(page, 'MassToLightTrackBar');
        assert.equal(start.value, 40, 'Υ = 0,50');
        assert.equal(start.spoken, '0,50');
        assert.equal(start.label, 'Masse-Leuchtkraft-Verhältnis Υ');
        assert.ok(start.name.length > 0);
        let chart = await canvasPixels(page, 'MassChartPaintBox');
        let shownFigures = await figures(page);
        for (const [key, value, shown] of [['ArrowRight', 41, '0,51'], ['PageUp', 51, '0,61'],
            ['End', 290, '3,00'], ['PageDown', 280, '2,90'], ['Home', 0, '0,10']]) {
            await page.keyboard.press(key);
            const state = await sliderState(page, 'MassToLightTrackBar');
            assert.equal(state.value, value, key);
            assert.equal(state.spoken, shown, key);
            assert.equal(await text(page, 'MassToLightEdit'), shown, key);
            const after = await canvasPixels(page, 'MassChartPaintBox');
            assert.ok(!samePixels(after, chart), `${key} changed the chart's pixels`);
            const afterFigures = await figures(page);
            assert.notEqual(afterFigures, shownFigures, `${key} changed the figures`);
            chart = after;
            shownFigures = afterFigures;
        }
        await page.click('#BestFitButton');
        assert.match(await figures(page), /passt gut/);
        await page.click('#VisibleOnlyButton');
        assert.match(await figures(page), /passt nicht/);
        assert.equal((await sliderState(page, 'AsymptoticSpeedTrackBar')).value, 0);
        assert.deepEqual(await axeFindings(page), []);
        await closePage(opened);
    });

    test('a finger on the halo slider moves it', async () => {
        const opened = await openPage({ width: 1024, height: 768, touch: true });
        const { page } = opened;
        await openModel(page);
        const before = await canvasPixels(page, 'MassChartPaintBox');
        const box = await page.locator('#AsymptoticSpeedTrackBar').boundingBox();
        await page.touchscreen.tap(box.x + box.width * 0.8, box.y + box.height / 2);
        const state = await sliderState(page, 'AsymptoticSpeedTrackBar');
        assert.ok(state.value > 150, `moved to ${state.value}`);
        assert.equal(state.spoken, `${state.value}\u00a0km/s`);
        assert.ok(!samePixels(await canvasPixels(page, 'MassChartPaintBox'), before));
        await closePage(opened);
    });

    test('Escape and Zurück go back to the log page', async () => {
        const opened = await openPage();
        const { page } = opened;
        await openModel(page);
        await page.keyboard.press('Escape');
        const shown = (id) => page.evaluate((which) => !document.getElementById(which).hidden, id);
        assert.equal(await shown('MassModelPanel'), false);
        assert.equal(await shown('ProtocolPanel'), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'MassModelButton');
        await page.click('#MassModelButton');
        await page.click('#MassModelBackButton');
        assert.equal(await shown('MassModelPanel'), false);
        await closePage(opened);
    });
});
