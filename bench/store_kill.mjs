// Rows lost when the browser is killed a second after recording: two tabs of the page record five
// rows each, the browser's whole process group gets SIGKILL one second later, and the browser is
// started again on the same profile; the rows its questions offer back are counted. Chromium (its
// own process, reached over CDP by playwright-core) and Firefox ESR (puppeteer-core through
// WebDriver BiDi), each with the page's durable copy in IndexedDB and without it (IndexedDB taken
// away before the page starts: local storage alone, as before). A figure, not a test.
// usage: node bench/store_kill.mjs PAGE [RUNS]
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [page = 'build/web/rotationskurve.html', runsText = '3'] = process.argv.slice(2);
const url = pathToFileURL(resolve(page)).href;
const runs = Number(runsText);
const RowsPerTab = 5;
const Tabs = 2;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function withoutIndexedDb() {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
}

// The killed tabs' heartbeats made old, as a minute and a half later: only then are their
// entries offered.
function staleHeartbeats() {
    for (const key of Object.keys(localStorage))
        if (key.startsWith('rotationskurve-lebt:'))
            localStorage.setItem(key, String(Date.now() - 120000));
}

function withoutIndexedDbAndStale() {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
    for (const key of Object.keys(localStorage))
        if (key.startsWith('rotationskurve-lebt:'))
            localStorage.setItem(key, String(Date.now() - 120000));
}

// Chromium as its own process group, so the kill takes every process of it.
async function startChromium(profile) {
    const child = spawn('/usr/bin/chromium', [
        '--headless=new', '--no-sandbox', `--user-data-dir=${profile}`,
        '--remote-debugging-port=0', '--no-first-run', 'about:blank',
    ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((found, failed) => {
        let text = '';
        child.stderr.on('data', (chunk) => {
            text += chunk;
            const match = /DevTools listening on (ws:\/\/\S+)/.exec(text);
            if (match) found(match[1]);
        });
        child.on('exit', () => failed(new Error(`chromium ended: ${text}`)));
    });
    const browser = await chromium.connectOverCDP(endpoint);
    const context = browser.contexts()[0];
    return {
        async open(beforeStart) {
            if (beforeStart) await context.addInitScript(beforeStart);
            return context.newPage();
        },
        kill() {
            process.kill(-child.pid, 'SIGKILL');
            return new Promise((ended) => child.on('exit', ended));
        },
        async close() {
            await browser.close().catch(() => {});
            process.kill(-child.pid, 'SIGKILL');
        },
    };
}

async function startFirefox(profile) {
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
        userDataDir: profile,
    });
    const child = browser.process();
    return {
        async open(beforeStart) {
            const tab = await browser.newPage();
            if (beforeStart) await tab.evaluateOnNewDocument(beforeStart);
            return tab;
        },
        kill() {
            const ended = new Promise((done) => child.on('exit', done));
            try {
                process.kill(-child.pid, 'SIGKILL');
            } catch {
                child.kill('SIGKILL');
            }
            return ended;
        },
        async close() {
            await browser.close().catch(() => {});
        },
    };
}

// playwright's waitForFunction takes an argument before its options, puppeteer's after.
function waitFor(tab, check, timeout) {
    return tab.context ? tab.waitForFunction(check, undefined, { timeout })
        : tab.waitForFunction(check, { timeout, polling: 50 });
}

async function started(tab) {
    await tab.goto(url);
    await waitFor(tab, () => document.getElementById('Edit1').value !== '', 30000);
}

async function recordRows(tab) {
    await tab.click('#RecordButton');
    for (let row = 1; row < RowsPerTab; ++row) {
        await tab.focus('#UpDown1');
        await tab.keyboard.press('ArrowRight');
        await tab.keyboard.press('m');
    }
}

// The rows the questions offer back, each answered "Verwerfen" to reach the next.
async function offeredRows(tab) {
    let rows = 0;
    for (;;) {
        const text = await waitFor(tab, () => {
            const dialog = document.getElementById('Question');
            return dialog && dialog.getClientRects().length > 0 &&
                dialog.querySelector('.text').textContent;
        }, 4000).then((handle) => handle.jsonValue()).catch(() => null);
        if (!text) return rows;
        const match = /Es enthält (einen|\d+) Messwert/.exec(text);
        rows += match ? (match[1] === 'einen' ? 1 : Number(match[1])) : 0;
        await tab.evaluate(() => {
            for (const button of document.querySelectorAll('#Question .answers button'))
                if (button.textContent.includes('Verwerfen')) button.click();
        });
        await sleep(300);
    }
}

async function lostInOneRun(start, beforeStart) {
    const profile = mkdtempSync(join(tmpdir(), 'rotationskurve-kill-'));
    try {
        const first = await start(profile);
        for (let tab = 0; tab < Tabs; ++tab) {
            const opened = await first.open(beforeStart);
            await started(opened);
            await recordRows(opened);
        }
        await sleep(1000);
        await first.kill();
        const second = await start(profile);
        const tab = await second.open(beforeStart ? withoutIndexedDbAndStale : staleHeartbeats);
        await started(tab);
        const offered = await offeredRows(tab);
        await second.close();
        return RowsPerTab * Tabs - offered;
    } finally {
        rmSync(profile, { recursive: true, force: true });
    }
}

for (const [engine, start] of [['chromium', startChromium], ['firefox', startFirefox]]) {
    for (const [copy, beforeStart] of [['local storage alone', withoutIndexedDb],
        ['with IndexedDB', null]]) {
        const lost = [];
        for (let run = 0; run < runs; ++run) lost.push(await lostInOneRun(start, beforeStart));
        console.log(`${engine}, ${copy}: rows lost of ${RowsPerTab * Tabs} per run: ` +
            `${lost.join(' ')}`);
    }
}
