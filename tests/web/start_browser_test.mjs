// Starting the browser edition: the start message of the page goes once the program has drawn,
// and explains in German what failed when the module cannot load or the start-up throws; a
// browser language that is no valid tag gets German numbers.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gunzipSync, gzipSync } from 'node:zlib';
import { goldenReadings } from './main_path_readings.mjs';
import { axeFindings, closePage, openPage, useBrowser, waitForReadings } from './page_support.mjs';

useBrowser();

// A copy of the page whose WebAssembly is damaged: its first bytes no longer say "\0asm". The
// page carries it gzip-compressed as base64 text in its head.
function pageWithDamagedModule(folder) {
    const block = /(<script id="ProgramCode" type="application\/gzip;base64">)([A-Za-z0-9+/=]+)(<\/script>)/;
    const original = readFileSync(process.env.ROTATIONSKURVE_PAGE, 'utf8');
    const found = original.match(block);
    assert.ok(found, 'the page carries its module');
    const module = gunzipSync(Buffer.from(found[2], 'base64'));
    assert.equal(module.subarray(0, 4).toString('latin1'), '\0asm');
    module[3] = 'n'.charCodeAt(0);
    const packed = gzipSync(module).toString('base64');
    const path = join(folder, 'damaged.html');
    writeFileSync(path, original.replace(block, (_, open, _text, close) => open + packed + close));
    return pathToFileURL(path).href;
}

async function assertFailureShown(page, what) {
    const message = page.locator('#StartMessage');
    await message.locator('.failure').waitFor({ state: 'visible', timeout: 10000 });
    const text = await message.innerText();
    assert.match(text, /Das Programm konnte nicht starten\./);
    assert.match(text, what);
    assert.match(text, /anderen Browser.*neueren Version/s);
    assert.equal(await message.locator('.loading').isVisible(), false);
    // Over the whole page, whatever the program drew before it failed.
    const covered = await page.evaluate(() => {
        const element = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
        return document.getElementById('StartMessage').contains(element);
    });
    assert.ok(covered, 'the message is covered');
    assert.deepEqual(await axeFindings(page), [], 'axe on the failed start');
}

describe('starting in the browser', () => {
    test('the start message is in the page before the program runs and gone once it has drawn', async () => {
        const html = readFileSync(process.env.ROTATIONSKURVE_PAGE, 'utf8');
        const body = html.slice(html.indexOf('<body>'));
        assert.ok(body.indexOf('id="StartMessage"') < body.indexOf('<script>'), 'message before the scripts');
        const opened = await openPage();
        assert.equal(await opened.page.locator('#StartMessage').count(), 0);
        await closePage(opened);
    });

    test('a module that cannot load: a German explanation, not a grey page', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'rotationskurve-'));
        try {
            const opened = await openPage({ url: pageWithDamagedModule(folder), started: false });
            await assertFailureShown(opened.page, /Programmcode \(WebAssembly\) ließ sich .* nicht laden/);
            await opened.context.close();
            assert.deepEqual(opened.refused, []);
            assert.ok(opened.errors.length > 0, 'the browser reports the failure too');
        } finally {
            rmSync(folder, { recursive: true });
        }
    });

    test('an exception during start-up: a German explanation, with what was thrown', async () => {
        const opened = await openPage({
            started: false,
            beforeStart: () => {
                HTMLCanvasElement.prototype.getContext = () => {
                    throw new Error('Zeichenfläche gesperrt');
                };
            },
        });
        await assertFailureShown(opened.page, /Fehler aufgetreten.*Zeichenfläche gesperrt/s);
        await opened.context.close();
    });

    for (const language of ['C', 'en_US.UTF-8', '']) {
        test(`a browser language "${language}", no valid tag, gets German numbers`, async () => {
            const opened = await openPage({
                beforeStart: { content: `Object.defineProperty(Navigator.prototype, 'language',
                    { get: () => ${JSON.stringify(language)} });` },
            });
            await waitForReadings(opened.page, goldenReadings(18, 'de'));
            await closePage(opened);
        });
    }
});
