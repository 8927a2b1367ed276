// What the page's tests share: the browser, the page opened offline in a fresh context, its
// readings and its canvases' pixels.
//
// Environment: ROTATIONSKURVE_PAGE (the built page), CHROMIUM (default /usr/bin/chromium).
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { goldenReadings } from './main_path_readings.mjs';

export { goldenReadings, readings, waitForReadings } from './main_path_readings.mjs';

export const pageUrl = pathToFileURL(process.env.ROTATIONSKURVE_PAGE).href;

let browser;

// One browser for the test file, started before its first test.
export function useBrowser() {
    before(async () => {
        browser = await chromium.launch({
            executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
            args: ['--no-sandbox'],
        });
    });
    after(async () => {
        await browser?.close();
    });
}

// A fresh context of the test file's browser.
export function newContext(options = {}) {
    return browser.newContext(options);
}

// The page in a fresh context that lets only the page itself load; every other request is
// refused and counted. With `touch`, the context is a phone's or tablet's: a touch screen, and
// the page laid out as a mobile browser does. `url` opens another copy of the page, and
// `beforeStart` is a script run in the page before any of its own (a function, or
// { content }). Returns once the
// first readings are shown, or with `started: false` at once after loading.
export async function openPage({
    locale = 'en-US', width = 1025, height = 720, ratio = 1, touch = false, url = pageUrl,
    beforeStart = null, started = true,
} = {}) {
    const context = await newContext({
        locale,
        viewport: { width, height },
        deviceScaleFactor: ratio,
        hasTouch: touch,
        isMobile: touch,
    });
    const refused = [];
    // A fragment ("#aufgabe") is no part of what is requested.
    const document = url.split('#')[0];
    await context.route('**/*', (route) => {
        const requested = route.request().url();
        if (requested === document) return route.continue();
        refused.push(requested);
        return route.abort();
    });
    // Headless Chromium has a save picker that no test can answer; without it the page saves by a
    // plain download, as in Firefox and WebKit. A test of the picker gives its own in beforeStart.
    await context.addInitScript(() => {
        delete Window.prototype.showSaveFilePicker;
        delete window.showSaveFilePicker;
    });
    if (beforeStart) await context.addInitScript(beforeStart);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
    });
    await page.goto(url);
    if (started) await page.waitForFunction(() => document.getElementById('Edit1').value !== '');
    return { page, context, refused, errors };
}

// Closes the context and checks that nothing tried to reach the network and nothing failed.
export async function closePage({ context, refused, errors }) {
    await context.close();
    assert.deepEqual(refused, [], 'requests beyond the page itself');
    assert.deepEqual(errors, [], 'errors in the page');
}

// Steps the telescope to `position` with the arrow keys, as a user would.
export async function stepTo(page, position) {
    await page.focus('#UpDown1');
    for (;;) {
        const now = Number(await page.getAttribute('#UpDown1', 'aria-valuenow'));
        if (now === position) return;
        await page.keyboard.press(now < position ? 'ArrowRight' : 'ArrowLeft');
    }
}

// The first five cells of a log's row, from the golden table: position, angle, distance,
// frequency, velocity.
export function logRow(position, locale = 'en') {
    const { Edit1, Edit2, Edit3, Edit4 } = goldenReadings(position, locale);
    return [String(position), Edit1, Edit2, Edit4, Edit3];
}

// A canvas's backing store: its size and its RGBA bytes.
export async function canvasPixels(page, id) {
    const { width, height, base64 } = await page.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId);
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
    }, id);
    return { width, height, bytes: new Uint8Array(Buffer.from(base64, 'base64')) };
}


// axe-core's findings on the page as it is now, one line each: rule, impact and where.
export async function axeFindings(page) {
    if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
        const require = createRequire(import.meta.url);
        await page.evaluate(readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    }
    return page.evaluate(async () => {
        const results = await window.axe.run(document);
        return results.violations.map((violation) =>
            `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
    });
}
