// The browser edition's figures. In headless Chromium (Debian's, through playwright-core): the
// file's size, the time from navigation to the first readings beside the same for a blank page
// in the same browser, with the parts of the start-up, also at four times slower CPU, the timer
// tick inside the page, a step of the mass model's slider (slider_step.mjs), and the browser's
// CPU while idle. The first readings beside a blank page's, with their parts, again in Firefox
// ESR and in WebKitGTK, through the browser tests' drivers; WebKitGTK needs a display, so run
// this under xvfb-run.
// Prints "name value" lines for run.sh's table.
// usage: node web_figures.mjs PAGE [RUNS]
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { FirefoxEngine } from '../tests/web/engines/firefox.mjs';
import { WebKitEngine } from '../tests/web/engines/webkit.mjs';
import { sliderStepFigures, writeBarePage } from './slider_step.mjs';

const [pagePath, runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);
const pageUrl = pathToFileURL(resolve(pagePath)).href;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// CPU time in nanoseconds of all descendants of a process: every thread's time on a CPU, from
// /proc/PID/task/TID/schedstat. Clock ticks (10 ms) were too coarse for an idle browser: a 10 s
// pair held about forty of them, so single pairs scattered from 0.7 to 1.4.
function descendantCpuNs(root) {
    const children = new Map();
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        let stat;
        try {
            stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
        } catch {
            continue; // ended meanwhile
        }
        // The command name in parentheses may hold spaces; the fields after it do not.
        const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
        if (!children.has(parent)) children.set(parent, []);
        children.get(parent).push(Number(entry));
    }
    let total = 0;
    const pending = [...(children.get(root) ?? [])];
    while (pending.length) {
        const pid = pending.pop();
        try {
            for (const task of readdirSync(`/proc/${pid}/task`))
                total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
        } catch {
            // ended meanwhile
        }
        pending.push(...(children.get(pid) ?? []));
    }
    return total;
}

const folder = mkdtempSync(join(tmpdir(), 'rotationskurve-bench-'));
const blankUrl = pathToFileURL(join(folder, 'blank.html')).href;
// The same point as the page's own mark: the end of a page's first script run.
writeFileSync(join(folder, 'blank.html'),
    '<!DOCTYPE html><html lang="de"><title>leer</title><body><script>performance.mark("ready")</script></body></html>');
// What any page costs that changes what it shows five times a second, as the trace does: the
// floor under the page's idle figure in this browser.
const fiveHertzUrl = pathToFileURL(join(folder, 'five-hertz.html')).href;
writeFileSync(join(folder, 'five-hertz.html'),
    '<!DOCTYPE html><html lang="de"><title>5 Hz</title><body><div id="box" style="width:10px;height:10px"></div>' +
    '<script>let odd = false; setInterval(() => { odd = !odd; ' +
    'document.getElementById("box").style.background = odd ? "red" : "blue"; }, 200);</script></body></html>');

// The parts of the page's start-up, from the marks the page sets itself (ui/web/load_program.js
// and the program's "first-readings"), each as its start and end in milliseconds from
// navigation: parsing the page (to domInteractive), compiling the WebAssembly, loading the
// fonts, decoding the pictures in view, the program's start to its first readings, and the first
// frame that shows them.
const PARTS = [
    ['parsing', null, 'dom-interactive'],
    ['compile', 'module-compile-start', 'module-compiled'],
    ['fonts', 'fonts-loading', 'fonts-loaded'],
    ['pictures', 'pictures-decode-start', 'pictures-decoded'],
    ['program', 'program-start', 'first-readings'],
    ['frame', 'first-readings', 'first-frame'],
];

// The page's marks once its first frame is shown and its fonts and pictures are in: the first of
// each name, the last "fonts-loaded" (one for each set of faces loaded).
async function startMarks(page) {
    const marks = () => {
        const found = { 'dom-interactive': performance.getEntriesByType('navigation')[0]?.domInteractive };
        for (const entry of performance.getEntriesByType('mark'))
            if (!(entry.name in found) || entry.name === 'fonts-loaded')
                found[entry.name] = entry.startTime;
        return found;
    };
    const done = (m) => 'first-frame' in m && 'fonts-loaded' in m && 'pictures-decoded' in m;
    const deadline = Date.now() + 5000;
    for (;;) {
        const found = await page.evaluate(marks);
        if (done(found) || Date.now() > deadline) return found;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// Milliseconds from navigation to the blank page's mark and to the program's first readings, the
// medians of the runs, as "PREFIX_blank_ms" and "PREFIX_first_readings_ms", and the parts' starts
// and ends as "PREFIX_part_NAME START END" (medians of each; "-" where the page sets no such
// mark). The two pages alternate so that both see the same load. Takes any page with goto,
// waitForFunction(fn, arg, options) and evaluate(fn, arg): playwright's, or those of the tests'
// engines.
async function printFirstReadings(prefix, page) {
    const markTime = async (url, mark) => {
        await page.goto(url);
        await page.waitForFunction((name) => performance.getEntriesByName(name).length > 0, mark,
            { timeout: 30000 });
        return page.evaluate((name) => performance.getEntriesByName(name)[0].startTime, mark);
    };
    const blank = [];
    const readings = [];
    const parts = [];
    for (let i = 0; i < runs; ++i) {
        blank.push(await markTime(blankUrl, 'ready'));
        readings.push(await markTime(pageUrl, 'first-readings'));
        parts.push(await startMarks(page));
    }
    console.log(`${prefix}_blank_ms ${median(blank).toFixed(1)}`);
    console.log(`${prefix}_first_readings_ms ${median(readings).toFixed(1)}`);
    const at = (name) => {
        const times = parts.map((marks) => marks[name]).filter((t) => t !== undefined);
        return times.length === parts.length ? median(times).toFixed(0) : '-';
    };
    for (const [part, start, end] of PARTS)
        console.log(`${prefix}_part_${part} ${start ? at(start) : '0'} ${at(end)}`);
}

// All of the figures in Chromium.
async function chromiumFigures() {
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox'],
    });
    try {
        const context = await browser.newContext({ viewport: { width: 1025, height: 720 } });
        const page = await context.newPage();

        console.log(`web_file_bytes ${statSync(pagePath).size}`);
        await printFirstReadings('web', page);
        // A school tablet: the page's main thread four times slower. The blank page is slowed
        // as well.
        const session = await context.newCDPSession(page);
        await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        await printFirstReadings('web_slow', page);
        await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });

        // One tick: the timer's handler and putting its drawing on the page. The page's clock is
        // coarse (0.1 ms in Chromium), so ticks are timed in batches.
        const ticks = await page.evaluate(() => Module.timeTimerTicks(51, 50));
        console.log(`web_tick_median_us ${(median(ticks) * 1000).toFixed(1)}`);

        // One step of the mass model's slider at 150 %, alone and with the frame that shows it,
        // beside a bare page's slider; also at four times slower CPU.
        for (const line of await sliderStepFigures(browser, [
            { label: 'bare_slider', url: writeBarePage(folder), bare: true },
            { label: 'web_slider', url: pageUrl },
        ])) console.log(line);

        // The whole browser, every process of it (all this program's children), idle over 10 s,
        // the page and the bare 5 Hz page alternating; the figures are the medians of five pairs
        // and of their ratios.
        const idlePercent = async (url) => {
            await page.goto(url);
            await page.waitForTimeout(1500);
            const start = descendantCpuNs(process.pid);
            await page.waitForTimeout(10000);
            return (100 * (descendantCpuNs(process.pid) - start)) / 1e9 / 10;
        };
        const own = [];
        const bare = [];
        const ratios = [];
        for (let i = 0; i < 5; ++i) {
            own.push(await idlePercent(pageUrl));
            bare.push(await idlePercent(fiveHertzUrl));
            ratios.push(own[i] / Math.max(bare[i], 0.1));
        }
        console.log(`web_idle_cpu_percent ${median(own).toFixed(2)}`);
        console.log(`five_hertz_idle_cpu_percent ${median(bare).toFixed(2)}`);
        console.log(`web_idle_ratio ${median(ratios).toFixed(3)}`);
    } finally {
        await browser.close();
    }
}

try {
    await chromiumFigures();
    // The start-up figure in the other two engines, one after the other.
    for (const [prefix, launch] of [
        ['firefox', () => FirefoxEngine.launch()],
        ['webkit', () => WebKitEngine.launch()],
    ]) {
        const engine = await launch();
        try {
            await printFirstReadings(prefix, await engine.open({ width: 1025, height: 720 }));
        } finally {
            await engine.close();
        }
    }
} finally {
    rmSync(folder, { recursive: true });
}
