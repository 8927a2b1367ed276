// The browser edition's screenshots for the README, in Debian's headless Chromium: a phone's
// whole page and an upright tablet's screen, each just after start-up.
//
// Usage: node tools/web_screenshots.mjs <page.html> <folder>
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [pagePath, folder] = process.argv.slice(2);
if (!pagePath || !folder) {
    console.error('usage: node tools/web_screenshots.mjs <page.html> <folder>');
    process.exit(2);
}
mkdirSync(folder, { recursive: true });

const shots = [
    { file: 'telefon.png', width: 390, height: 844, fullPage: true },
    { file: 'tablet-hochkant.png', width: 768, height: 1024, fullPage: false },
];

const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
});
try {
    for (const { file, width, height, fullPage } of shots) {
        const context = await browser.newContext({
            viewport: { width, height }, hasTouch: true, isMobile: true, locale: 'de-DE',
        });
        // The page itself only: it fetches nothing.
        const page = await context.newPage();
        await page.goto(pathToFileURL(pagePath).href);
        await page.waitForFunction(() => document.getElementById('Edit1').value !== '');
        // A trace on the spectrum, as a student sees it a moment after the start.
        await page.waitForTimeout(600);
        await page.screenshot({ path: join(folder, file), fullPage });
        await context.close();
        console.log(`wrote ${join(folder, file)}`);
    }
} finally {
    await browser.close();
}
