// Firefox ESR (Debian's), headless, driven through WebDriver BiDi by puppeteer-core, which starts
// the given executable and downloads nothing. Taps are touch input.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { downloadedText, requireExecutable } from './engine_support.mjs';

class FirefoxPage {
    #context;
    #page;
    #downloads;

    constructor(context, page, downloads) {
        this.#context = context;
        this.#page = page;
        this.#downloads = downloads;
        // What went wrong in the page: uncaught exceptions and console errors.
        this.errors = [];
        page.on('pageerror', (error) => this.errors.push(error.message));
        page.on('console', (message) => {
            if (message.type() === 'error') this.errors.push(message.text());
        });
    }

    goto(url) {
        return this.#page.goto(url);
    }

    evaluate(fn, arg) {
        return this.#page.evaluate(fn, arg);
    }

    async waitForFunction(fn, arg, { timeout = 5000 } = {}) {
        await this.#page.waitForFunction(fn, { timeout, polling: 50 }, arg);
    }

    click(selector) {
        return this.#page.click(selector);
    }

    tap(selector) {
        return this.#page.tap(selector);
    }

    press(key) {
        return this.#page.keyboard.press(key);
    }

    // Clicks what starts a download and returns the file's text once it is saved.
    async download(selector, name) {
        await this.click(selector);
        return downloadedText(this.#downloads, name);
    }

    screenshot(path) {
        return this.#page.screenshot({ path });
    }

    async close() {
        await this.#context.close();
        rmSync(this.#downloads, { recursive: true, force: true });
    }
}

export class FirefoxEngine {
    #browser;

    constructor(browser) {
        this.#browser = browser;
    }

    static async launch({
        locale = 'en-US',
        executable = process.env.FIREFOX || '/usr/bin/firefox-esr',
    } = {}) {
        requireExecutable(executable, 'Firefox ESR');
        const browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: executable,
            headless: true,
            // navigator.language is the first accepted language.
            extraPrefsFirefox: { 'intl.accept_languages': locale },
        });
        return new FirefoxEngine(browser);
    }

    version() {
        return this.#browser.version();
    }

    // A blank page in a fresh context with its own download folder, its viewport width × height
    // CSS pixels.
    async open({ width = 1025, height = 720, touch = false } = {}) {
        const downloads = mkdtempSync(join(tmpdir(), 'rotationskurve-firefox-'));
        const context = await this.#browser.createBrowserContext({
            downloadBehavior: { policy: 'allow', downloadPath: downloads },
        });
        const page = await context.newPage();
        await page.setViewport({ width, height, hasTouch: touch });
        return new FirefoxPage(context, page, downloads);
    }

    close() {
        return this.#browser.close();
    }
}
