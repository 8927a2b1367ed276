// A step of the mass model's slider in headless Chromium at 150 %, as a student's keyboard or
// finger makes it: the input event's handling alone ("step"), and the same with the frame that
// shows it ("frame": style, layout, paint and the chart canvas's drawing, which the browser
// does after the handler), each at full speed and at four times slower CPU (a school tablet).
// The yardstick is a bare page whose slider's input event changes a text and nothing else.
// Used by web_figures.mjs; run alone, it times pages side by side, in alternating rounds:
//   node bench/slider_step.mjs PAGE [PAGE...]
// and prints "LABEL_{step,frame}[_slow]_{median,p95}_ms value" lines, LABEL being "bare" and
// "page1", "page2", ... in the order given.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const StepsPerRound = 40;

function quantile(values, q) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.round(q * (sorted.length - 1))];
}

// Steps the slider `count` times, each right after a frame began, so that its frame's rendering
// follows at once; a message posted after the step arrives once that rendering is done.
function stepTimes(count) {
    return (async () => {
        const slider = document.getElementById('MassToLightTrackBar');
        const afterRendering = () => new Promise((done) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = done;
            channel.port2.postMessage(0);
        });
        const step = [];
        const frame = [];
        for (let i = 0; i < count; ++i) {
            await new Promise(requestAnimationFrame);
            const start = performance.now();
            slider.value = String((slider.valueAsNumber + 1) % (Number(slider.max) + 1));
            slider.dispatchEvent(new Event('input', { bubbles: true }));
            step.push(performance.now() - start);
            await afterRendering();
            frame.push(performance.now() - start);
        }
        return { step, frame };
    })();
}

// A page whose slider has the program's id and an input handler that writes its value: what
// any page pays for an input event and a frame.
export function writeBarePage(folder) {
    const path = join(folder, 'bare-slider.html');
    writeFileSync(path, '<!DOCTYPE html><html lang="de"><title>Schieber</title><body>' +
        '<input type="range" id="MassToLightTrackBar" min="0" max="290" value="40"><output id="value"></output>' +
        '<script>document.getElementById("MassToLightTrackBar").addEventListener("input", (e) => {' +
        ' document.getElementById("value").textContent = e.target.value; });</script></body></html>');
    return pathToFileURL(path).href;
}

// Opens the mass model's page of the program at `url`, or the bare page, in a context at 150 %.
async function openStepper(browser, url, bare) {
    const context = await browser.newContext({ viewport: { width: 1025, height: 720 },
        deviceScaleFactor: 1.5 });
    const page = await context.newPage();
    await page.goto(url);
    if (!bare) {
        await page.waitForFunction(() => document.getElementById('Edit1').value !== '');
        await page.click('#ProtocolButton');
        await page.click('#MassModelButton');
        await page.waitForSelector('#MassModelPanel:not([hidden])');
    }
    const session = await context.newCDPSession(page);
    return { context, page, session };
}

// The figures of each page ({label, url, bare}), `rounds` rounds of the pages in turn, each
// round at full speed and throttled. Returns "name value" lines.
export async function sliderStepFigures(browser, pages, rounds = 5) {
    const opened = [];
    for (const entry of pages)
        opened.push({ ...entry, ...(await openStepper(browser, entry.url, entry.bare)),
            times: { step: [], frame: [], step_slow: [], frame_slow: [] } });
    try {
        for (let round = 0; round < rounds; ++round) {
            for (const entry of opened) {
                for (const [rate, suffix] of [[1, ''], [4, '_slow']]) {
                    await entry.session.send('Emulation.setCPUThrottlingRate', { rate });
                    const { step, frame } = await entry.page.evaluate(stepTimes, StepsPerRound);
                    entry.times[`step${suffix}`].push(...step);
                    entry.times[`frame${suffix}`].push(...frame);
                }
                await entry.session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
            }
        }
    } finally {
        for (const entry of opened) await entry.context.close();
    }
    const lines = [];
    for (const entry of opened)
        for (const [name, values] of Object.entries(entry.times))
            lines.push(`${entry.label}_${name}_median_ms ${quantile(values, 0.5).toFixed(2)}`,
                `${entry.label}_${name}_p95_ms ${quantile(values, 0.95).toFixed(2)}`);
    return lines;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const { chromium } = await import('playwright-core');
    const paths = process.argv.slice(2);
    if (paths.length === 0) {
        console.error('usage: node bench/slider_step.mjs PAGE [PAGE...]');
        process.exit(2);
    }
    const folder = mkdtempSync(join(tmpdir(), 'rotationskurve-slider-'));
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox'],
    });
    try {
        const pages = [{ label: 'bare', url: writeBarePage(folder), bare: true },
            ...paths.map((path, i) => ({ label: `page${i + 1}`, url: pathToFileURL(resolve(path)).href }))];
        paths.forEach((path, i) => console.log(`# page${i + 1}: ${path}`));
        for (const line of await sliderStepFigures(browser, pages)) console.log(line);
    } finally {
        await browser.close();
        rmSync(folder, { recursive: true });
    }
}
