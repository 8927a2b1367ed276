// The browser edition in headless Chromium (Debian's, through playwright-core), opened from
// file:// with every network request blocked and counted. The canvases are read back and
// compared pixel for pixel with the shared drawing code's output, compiled for node
// (drawing_oracle), for the same position, scale and noise sequence.
//
// Environment: ROTATIONSKURVE_PAGE (the built page), DRAWING_ORACLE (the oracle's module),
// CHROMIUM (default /usr/bin/chromium).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
    canvasPixels, closePage, newContext, openPage, pageUrl, readings, useBrowser, waitForReadings,
} from './page_support.mjs';
import { goldenReadings, position19Readings, startReadings } from './main_path_readings.mjs';

const require = createRequire(import.meta.url);
const oracle = await require(process.env.DRAWING_ORACLE)();

// Beam columns r of the sky picture: the spot paints r - 8 .. r + 7 on the axis row.
const beamColumn = { 18: 308, 19: 317 };
const axisRow = 105;

useBrowser();

function differingPixels(actual, expected) {
    assert.equal(actual.length, expected.length, 'backing store size');
    let count = 0;
    for (let i = 0; i < actual.length; i += 4)
        if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
            actual[i + 2] !== expected[i + 2] || actual[i + 3] !== expected[i + 3])
            ++count;
    return count;
}

async function assertBeam(page, position, scale = 1) {
    const beam = await canvasPixels(page, 'PaintBox1');
    assert.equal(differingPixels(beam.bytes, oracle.beamImage(position, scale)), 0,
        `beam of position ${position} at scale ${scale}`);
    return beam;
}

// The trace must be the shared code's trace for the position and one of the spectra since
// start-up; returns which one.
async function assertTrace(page, position, scale = 1) {
    const trace = await canvasPixels(page, 'PaintBox2');
    for (let number = 1; number <= 600; ++number)
        if (differingPixels(trace.bytes, oracle.traceImage(position, number, scale)) === 0)
            return number;
    assert.fail(`the trace matches no spectrum of position ${position} from the fixed seed`);
}

// The colours along the axis row of the beam's canvas at scale 1.
function redColumnsOnAxis(beam) {
    const columns = [];
    for (let x = 0; x < beam.width; ++x) {
        const i = (axisRow * beam.width + x) * 4;
        if (beam.bytes[i] === 255 && beam.bytes[i + 1] === 0 && beam.bytes[i + 2] === 0 &&
            beam.bytes[i + 3] === 255)
            columns.push(x);
    }
    return columns;
}

function range(from, to) {
    return Array.from({ length: to - from + 1 }, (_, i) => from + i);
}

describe('browser edition', () => {
    test('starts with the readings, beam and trace of position 18, offline from file://', async () => {
        const opened = await openPage();
        const { page } = opened;
        await waitForReadings(page, startReadings);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'UpDown1');
        const beam = await assertBeam(page, 18);
        assert.deepEqual(redColumnsOnAxis(beam), range(beamColumn[18] - 8, beamColumn[18] + 7));
        const first = await assertTrace(page, 18);
        // The timer draws a new spectrum five times a second.
        await page.waitForTimeout(700);
        const later = await assertTrace(page, 18);
        assert.ok(later >= first + 2, `spectrum ${later} after ${first}, 700 ms later`);
        await closePage(opened);
    });

    test('steps by click and by key, with readings, beam and trace of the new position', async () => {
        const opened = await openPage();
        const { page } = opened;
        await page.click('#UpDown1-NextButton');
        await waitForReadings(page, position19Readings);
        assert.equal(await page.getAttribute('#UpDown1', 'aria-valuenow'), '19');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'UpDown1');
        const beam = await assertBeam(page, 19);
        assert.deepEqual(redColumnsOnAxis(beam), range(beamColumn[19] - 8, beamColumn[19] + 7));
        await assertTrace(page, 19);
        assert.match(await page.textContent('#Readings'), /2\.50.*6\.69.*1421\.082.*152/);

        await page.keyboard.press('ArrowLeft');
        await waitForReadings(page, startReadings);
        await assertBeam(page, 18);

        // Down to the first position, and a step beyond it changes nothing.
        for (let i = 0; i < 17; ++i) await page.keyboard.press('ArrowDown');
        await page.waitForFunction(() => document.getElementById('UpDown1').ariaValueNow === '1');
        const atStart = await readings(page);
        await page.keyboard.press('ArrowLeft');
        assert.equal(await page.getAttribute('#UpDown1', 'aria-valuenow'), '1');
        assert.deepEqual(await readings(page), atStart);
        await assertBeam(page, 1);
        await closePage(opened);
    });

    test('a held arrow steps on its press, then after 400 ms every 100 ms', async () => {
        const opened = await openPage();
        const { page } = opened;
        const box = await page.locator('#UpDown1-NextButton').boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        const position = () => page.evaluate(() => Number(document.getElementById('UpDown1').ariaValueNow));
        await page.mouse.down();
        const pressed = Date.now();
        assert.equal(await position(), 19, 'one step on the press');
        await page.waitForTimeout(Math.max(0, 300 - (Date.now() - pressed)));
        assert.equal(await position(), 19, 'no repeat before the delay');
        await page.waitForTimeout(Math.max(0, 1000 - (Date.now() - pressed)));
        // Read after the release has been handled: a repeat may still fall between a reading
        // taken before it and the release.
        await page.mouse.up();
        const heldFor = Date.now() - pressed;
        const held = await position();
        // The press, then repeats at 400, 500, ... ms: never early, late only under load.
        const scheduled = 19 + Math.floor((heldFor - 400) / 100) + 1;
        assert.ok(held >= 24 && held <= scheduled + 1,
                  `position ${held} after holding for ${heldFor} ms`);
        await page.waitForTimeout(300);
        assert.equal(await position(), held, 'no step after the release');
        await closePage(opened);
    });

    test('a held arrow draws every step with its readings, before the next step', async () => {
        const opened = await openPage();
        const { page } = opened;
        // At each step, in the same turn of the page's event loop: the position, Edit1 and a
        // digest of the beam's canvas as it will reach the screen.
        await page.evaluate(() => {
            window.steps = [];
            const upDown = document.getElementById('UpDown1');
            const canvas = document.getElementById('PaintBox1');
            new MutationObserver(() => {
                const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                let digest = 0x811c9dc5;
                for (let i = 0; i < bytes.length; ++i) digest = Math.imul(digest ^ bytes[i], 0x01000193) >>> 0;
                window.steps.push({ position: Number(upDown.ariaValueNow),
                    edit1: document.getElementById('Edit1').value, digest });
            }).observe(upDown, { attributes: true, attributeFilter: ['aria-valuenow'] });
        });
        const box = await page.locator('#UpDown1-NextButton').boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.down();
        await page.waitForTimeout(1100);
        await page.mouse.up();
        const steps = await page.evaluate(() => window.steps);
        assert.ok(steps.length >= 6, `${steps.length} steps in 1.1 s`);
        const digestOf = (bytes) => {
            let digest = 0x811c9dc5;
            for (const byte of bytes) digest = Math.imul(digest ^ byte, 0x01000193) >>> 0;
            return digest;
        };
        steps.forEach((step, i) => {
            assert.equal(step.position, 19 + i, 'one record per step');
            assert.equal(step.digest, digestOf(oracle.beamImage(step.position, 1)),
                `the beam at step ${step.position} (Edit1 ${step.edit1})`);
        });
        // Edit1 moved on with every step, with its beam.
        assert.equal(new Set(steps.map((step) => step.edit1)).size, steps.length);
        await closePage(opened);
    });

    test('Info shows the info page, Zurück brings back the beam, Ende ends the program', async () => {
        const opened = await openPage();
        const { page } = opened;
        await page.click('#Button1');
        assert.equal(await page.isVisible('#Panel3'), true);
        await page.click('#Button3');
        assert.equal(await page.isVisible('#Panel3'), false);
        await assertBeam(page, 18);

        await page.click('#Button2');
        assert.equal(await page.isVisible('#EndScreen'), true);
        assert.equal(await page.isVisible('#Form1'), false);
        // The program has ended: the timer no longer draws.
        const before = await canvasPixels(page, 'PaintBox2');
        await page.waitForTimeout(500);
        const after = await canvasPixels(page, 'PaintBox2');
        assert.equal(differingPixels(after.bytes, before.bytes), 0, 'the trace changed after Ende');
        await closePage(opened);
    });

    test('Ende closes a window that a script opened', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'rotationskurve-'));
        const opener = join(folder, 'opener.html');
        writeFileSync(opener, '<!DOCTYPE html><title>opener</title>');
        const context = await newContext();
        try {
            const page = await context.newPage();
            await page.goto(pathToFileURL(opener).href);
            const [popup] = await Promise.all([
                page.waitForEvent('popup'),
                page.evaluate((url) => window.open(url), pageUrl),
            ]);
            await popup.waitForFunction(() => document.getElementById('Edit1').value !== '');
            const closed = popup.waitForEvent('close', { timeout: 5000 });
            await popup.click('#Button2');
            await closed;
        } finally {
            await context.close();
            rmSync(folder, { recursive: true });
        }
    });

    test('a German browser shows decimal commas', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        await waitForReadings(opened.page, goldenReadings(18, 'de'));
        await closePage(opened);
    });

    const screens = [
        { width: 1025, height: 720, ratio: 1 },
        { width: 1920, height: 1080, ratio: 1 },
        { width: 1280, height: 720, ratio: 1 },
        { width: 1025, height: 720, ratio: 2 },
    ];
    for (const screen of screens) {
        test(`fits the page at ${screen.width}x${screen.height}, device pixel ratio ${screen.ratio}`, async () => {
            const opened = await openPage(screen);
            const { page } = opened;
            const scale = Math.min(screen.width / 1025, screen.height / 720);
            const area = await page.evaluate(() => {
                const rect = document.getElementById('Form1').getBoundingClientRect();
                return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
            });
            assert.ok(Math.abs(area.width - 1025 * scale) < 0.01, `width ${area.width}`);
            assert.ok(Math.abs(area.height - 720 * scale) < 0.01, `height ${area.height}`);
            assert.ok(Math.abs(area.left - (screen.width - area.width) / 2) <= 1, `left ${area.left}`);
            assert.ok(Math.abs(area.top - (screen.height - area.height) / 2) <= 1, `top ${area.top}`);
            // The drawings at device pixels, crisp: the shared rasteriser's pixels at this scale.
            const deviceScale = scale * screen.ratio;
            await assertBeam(page, 18, deviceScale);
            await assertTrace(page, 18, deviceScale);
            // The finer pictures are shown only where the area is enlarged on the screen; each
            // decodes to twice its picture's size.
            const pictures = await page.evaluate(() => Promise.all(
                [...document.querySelectorAll('img[data-fine-src]')].map(async (shown) => {
                    const fine = new Image();
                    fine.src = shown.dataset.fineSrc;
                    await Promise.all([shown.decode(), fine.decode()]);
                    return {
                        id: shown.id, showsFine: shown.currentSrc === fine.src,
                        width: shown.naturalWidth, fineWidth: fine.naturalWidth,
                    };
                })));
            assert.ok(pictures.length >= 3, 'pictures with a finer version');
            for (const picture of pictures) {
                assert.equal(picture.showsFine, deviceScale > 1, picture.id);
                if (!picture.showsFine) assert.equal(picture.fineWidth, 2 * picture.width, picture.id);
            }
            await closePage(opened);
        });
    }

    test('follows full screen and the browser zoom, redrawing the beam at once', async () => {
        const opened = await openPage();
        const { page, context } = opened;
        const session = await context.newCDPSession(page);
        const fitted = (cssWidth, canvasWidth) => page.waitForFunction(([width, backing]) =>
            Math.abs(document.getElementById('Form1').getBoundingClientRect().width - width) < 0.01 &&
            document.getElementById('PaintBox1').width === backing, [cssWidth, canvasWidth]);
        // Full screen on a 1920 x 1080 screen: the area grows by half, the beam with it.
        await session.send('Emulation.setDeviceMetricsOverride',
            { width: 1920, height: 1080, deviceScaleFactor: 1, mobile: false });
        await fitted(1537.5, 1200);
        await assertBeam(page, 18, 1.5);
        // Browser zoom 150 %: two thirds as many CSS pixels, each one and a half device pixels;
        // the area still fills the page, at the same device pixels. (At 200 % its text would
        // fall below 10 CSS pixels: the page would be arranged for a narrow screen instead.)
        await session.send('Emulation.setDeviceMetricsOverride',
            { width: 1280, height: 720, deviceScaleFactor: 1.5, mobile: false });
        await fitted(1025, 1200);
        await assertBeam(page, 18, 1.5);
        await closePage(opened);
    });

    test('on the info page only its controls are reached; Escape leads back to stepping', async () => {
        const opened = await openPage();
        const { page } = opened;
        await page.focus('#Button1');
        await page.keyboard.press('Enter');
        assert.equal(await page.isVisible('#Panel3'), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
        for (let i = 0; i < 4; ++i) {
            await page.keyboard.press('Tab');
            const id = await page.evaluate(() => document.activeElement.id);
            assert.ok(!['Button2', 'Button1', 'Edit1', 'UpDown1'].includes(id), `Tab reached ${id}`);
        }
        await page.keyboard.press('Escape');
        assert.equal(await page.isVisible('#Panel3'), false);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'UpDown1');
        await page.keyboard.press('ArrowRight');
        assert.equal(await page.inputValue('#Edit1'), position19Readings.Edit1);
        await closePage(opened);
    });

    test('names every control for screen readers, and the names follow a step', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        const { page } = opened;
        const named = [
            ['spinbutton', 'Teleskopposition'],
            ['button', 'Teleskop nach links'],
            ['button', 'Teleskop nach rechts'],
            ['textbox', 'Blickwinkel'],
            ['textbox', 'Entfernung'],
            ['textbox', 'Frequenz'],
            ['textbox', 'Rotationsgeschwindigkeit v real'],
            ['button', 'Messwert übernehmen'],
            ['button', 'Info'],
            ['button', 'Protokoll'],
            ['button', 'Ende'],
            ['img', 'Himmelsbild mit Teleskopstrahl'],
            ['img', 'Empfangsspektrum'],
        ];
        for (const [role, name] of named)
            assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} "${name}"`);
        const upDown = page.getByRole('spinbutton', { name: 'Teleskopposition' });
        assert.equal(await upDown.getAttribute('aria-valuetext'), 'Position 18 von 57');
        const sky = page.getByRole('img', { name: 'Himmelsbild mit Teleskopstrahl' });
        const before = await sky.getAttribute('aria-description');

        await page.keyboard.press('ArrowRight');
        const stepped = goldenReadings(19, 'de');
        await waitForReadings(page, stepped);
        assert.equal(await upDown.getAttribute('aria-valuetext'), 'Position 19 von 57');
        const after = await sky.getAttribute('aria-description');
        assert.ok(after.includes(stepped.Edit1), after);
        assert.notEqual(after, before);
        const line = await page.getByRole('img', { name: 'Empfangsspektrum' }).getAttribute('aria-description');
        assert.ok(line.includes(`${stepped.Edit4} MHz`), line);
        // The step is heard at once, through the one live region.
        const live = page.locator('[aria-live]');
        assert.equal(await live.count(), 1);
        const { Edit1, Edit2, Edit3, Edit4 } = stepped;
        assert.match(await live.textContent(),
            new RegExp(`^Position 19 von 57: .*${Edit1}.*${Edit2}.*${Edit4}.*${Edit3}`));

        // The info page's text is there as a heading and paragraphs, not only as a picture.
        await page.click('#Button1');
        assert.equal(await page.getByRole('heading', { level: 1 }).count(), 1);
        assert.match(await page.locator('#Panel3 p').allInnerTexts().then((texts) => texts.join(' ')),
            /Westerbork/);
        await closePage(opened);
    });

    test('the credit picture lies over its group box\'s frame, as on the desktop', async () => {
        const opened = await openPage();
        const { page } = opened;
        const shot = (await page.screenshot({ clip: { x: 866, y: 696, width: 150, height: 23 } }))
            .toString('base64');
        // The screen's pixels and the picture's own, both read through a canvas of the page.
        const differing = await page.evaluate(async (png) => {
            const pixelsOf = async (source) => {
                const image = new Image();
                image.src = source;
                await image.decode();
                const canvas = document.createElement('canvas');
                canvas.width = 150;
                canvas.height = 23;
                const context = canvas.getContext('2d');
                context.drawImage(image, 0, 0);
                return context.getImageData(0, 0, 150, 23).data;
            };
            const screen = await pixelsOf(`data:image/png;base64,${png}`);
            const picture = await pixelsOf(document.getElementById('Image5').src);
            const rows = new Set();
            for (let i = 0; i < screen.length; i += 4)
                if (screen[i] !== picture[i] || screen[i + 1] !== picture[i + 1] || screen[i + 2] !== picture[i + 2])
                    rows.add(696 + Math.floor(i / 4 / 150));
            return [...rows];
        }, shot);
        assert.deepEqual(differing, [], 'rows where something lies over the picture');
        await closePage(opened);
    });

    test('Tab walks the form description\'s tab stops', async () => {
        const opened = await openPage();
        const { page } = opened;
        const order = [];
        for (let i = 0; i < 8; ++i) {
            await page.keyboard.press('Tab');
            order.push(await page.evaluate(() => {
                const active = document.activeElement;
                // An edit entered by Tab has all its text selected, ready to copy.
                const selected = active.tagName !== 'INPUT' ||
                    (active.selectionStart === 0 && active.selectionEnd === active.value.length);
                return selected ? active.id : `${active.id} without its text selected`;
            }));
        }
        assert.deepEqual(order, ['RecordButton', 'Edit1', 'Edit2', 'Edit4', 'Edit3', 'Button1',
            'ProtocolButton', 'Button2']);
        await closePage(opened);
    });
});
