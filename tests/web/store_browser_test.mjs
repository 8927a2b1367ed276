// The log kept in the page's local storage across a reload, offered back after the first frame;
// a damaged store told and set aside; "Öffnen…" through the file picker; and which saves count:
// a write the save picker confirms, not a plain download the browser may still refuse.
//
// Environment: as the other browser tests.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { closePage, openPage, pageUrl, useBrowser } from './page_support.mjs';

useBrowser();

// The page's store entries in local storage, key by value: the tabs' and the one of earlier
// versions, not their heartbeats or set-aside ones.
function storeEntries(page) {
    return page.evaluate(() => {
        const base = `rotationskurve:${location.pathname}`;
        const entries = {};
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith(base) && /^(#[a-z0-9]+)?$/.test(key.slice(base.length)))
                entries[key] = localStorage.getItem(key);
        }
        return entries;
    });
}

// The one entry's value, or null where there is none; fails where there are more.
async function storedValue(page) {
    const values = Object.values(await storeEntries(page));
    assert.ok(values.length <= 1, `one entry at most: ${values.length}`);
    return values.length === 0 ? null : values[0];
}

async function question(page) {
    const dialog = page.locator('#Question');
    return (await dialog.isVisible()) ? dialog.locator('.title').textContent() : null;
}

async function questionText(page) {
    return page.locator('#Question .text').textContent();
}

async function answer(page, text) {
    await page.locator('#Question .answers button', { hasText: text }).click();
}

async function tableRows(page) {
    return page.$$eval('#LogTable tbody tr', (rows) => rows.map((row) => row.cells[0].textContent));
}

async function recordHereAndNext(page) {
    await page.click('#RecordButton');
    await page.focus('#UpDown1');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('m');
}

// Leaves the page as a crash or a closed tab does: the page's leave warning never answered.
async function reloadWithoutAnswer(page) {
    await page.evaluate(() => window.addEventListener('beforeunload',
        (event) => event.stopImmediatePropagation(), true));
    await page.reload();
    await page.waitForFunction(() => document.getElementById('Edit1').value !== '');
}

// A save picker that writes into window.picked, or fails as told.
function savePicker(outcome) {
    return {
        content: `window.showSaveFilePicker = async (options) => {
            window.pickerOptions = options;
            if (${JSON.stringify(outcome)} === 'cancel')
                throw new DOMException('cancelled', 'AbortError');
            return { createWritable: async () => ({
                write: async (blob) => {
                    if (${JSON.stringify(outcome)} === 'full')
                        throw new DOMException('full', 'QuotaExceededError');
                    window.picked = await blob.text();
                },
                close: async () => {},
                abort: async () => {},
            }) };
        };`,
    };
}

describe('the log kept in the browser', () => {
    test('survives a reload: offered after the first frame, restored, then dropped on request', async () => {
        const opened = await openPage();
        const { page } = opened;
        await recordHereAndNext(page);
        const stored = await storedValue(page);
        assert.match(stored, /^\d+\nRotationskurve-Sicherung/);

        await reloadWithoutAnswer(page);
        await page.waitForSelector('#Question', { state: 'visible' });
        assert.equal(await question(page), 'Messprotokoll wiederherstellen?');
        assert.match(await questionText(page),
            /^Messprotokoll vom \d\d\.\d\d\.\d{4}, \d\d:\d\d wiederherstellen\? Es enthält 2 Messwerte\.$/);
        await answer(page, 'Wiederherstellen');
        await page.click('#ProtocolButton');
        assert.deepEqual(await tableRows(page), ['19', '18']);
        await page.click('#ProtocolBackButton');
        // Restored rows are still unsaved: "Ende" asks.
        await page.click('#Button2');
        assert.equal(await question(page), 'Messwerte speichern?');
        await answer(page, 'Abbrechen');

        await reloadWithoutAnswer(page);
        await page.waitForSelector('#Question', { state: 'visible' });
        await answer(page, 'Verwerfen');
        assert.equal(await storedValue(page), null);
        await reloadWithoutAnswer(page);
        await page.waitForTimeout(300);
        assert.equal(await question(page), null, 'nothing left to offer');
        await closePage(opened);
    });

    test('two tabs keep an entry each: a live one is never offered, killed ones newest first', async () => {
        const opened = await openPage();
        const { page: first, context } = opened;
        const openTab = async () => {
            const tab = await context.newPage();
            tab.on('pageerror', (error) => opened.errors.push(error.message));
            await tab.goto(pageUrl);
            await tab.waitForFunction(() => document.getElementById('Edit1').value !== '');
            return tab;
        };
        const second = await openTab();
        await recordHereAndNext(first);
        // A second apart: the stores' times are shown to the minute and ordered to the second.
        await second.waitForTimeout(1100);
        await second.click('#RecordButton');
        const entries = await storeEntries(second);
        assert.equal(Object.keys(entries).length, 2, 'an entry for each tab');
        assert.deepEqual(Object.values(entries).map((value) => value.split('\n').length).sort(),
            [5, 6], 'one row in one, two in the other');

        // A tab's heartbeat is renewed while it runs.
        const beats = () => first.evaluate(() => Object.fromEntries(Object.keys(localStorage)
            .filter((key) => key.startsWith('rotationskurve-lebt:'))
            .map((key) => [key, Number(localStorage.getItem(key).split(' ')[0])])));
        const before = await beats();
        assert.equal(Object.keys(before).length, 2);
        await first.waitForFunction((old) => Object.entries(old).every(
            ([key, time]) => Number(localStorage.getItem(key).split(' ')[0]) > time), before,
            { timeout: 10000 });

        // A third tab while both run: nothing to offer.
        const third = await openTab();
        await third.waitForTimeout(500);
        assert.equal(await question(third), null, 'the other tabs are still open');

        // Both killed: their heartbeats stay behind until they are stale, as after two minutes.
        await Promise.all([first, second].map(async (tab) => {
            const crashed = new Promise((resolve) => tab.once('crash', resolve));
            const session = await context.newCDPSession(tab);
            session.send('Page.crash').catch(() => {});
            await crashed;
        }));
        await third.evaluate(() => {
            for (const key of Object.keys(localStorage))
                if (key.startsWith('rotationskurve-lebt:') && localStorage.getItem(key) !== null)
                    localStorage.setItem(key, String(Date.now() - 120000));
        });
        await reloadWithoutAnswer(third);
        await third.waitForSelector('#Question', { state: 'visible' });
        assert.match(await questionText(third),
            /Es enthält einen Messwert\. Es wartet noch ein weiteres Messprotokoll\.$/,
            'the newer one first, the other one mentioned');
        await answer(third, 'Verwerfen');
        await third.waitForFunction(() => /2 Messwerte/.test(document.querySelector('#Question .text')?.textContent));
        assert.equal(Object.keys(await storeEntries(third)).length, 1, 'only the answered entry is dropped');
        await answer(third, 'Wiederherstellen');
        await third.click('#ProtocolButton');
        assert.deepEqual(await tableRows(third), ['19', '18']);
        const left = await storeEntries(third);
        assert.equal(Object.keys(left).length, 1, 'copied into this tab\'s entry, the old one gone');
        assert.match(Object.values(left)[0], /\n19,.*\n18,/s);
        await third.waitForTimeout(300);
        assert.equal(await question(third), null, 'no third question');
        await closePage(opened);
    });

    test('the durable copy brings back what local storage lost, and takes over older entries once', async () => {
        const opened = await openPage();
        const { page: first, context } = opened;
        const durableKeys = (tab) => tab.evaluate(() => new Promise((resolve) => {
            const request = indexedDB.open('rotationskurve', 1);
            request.onsuccess = () => {
                const keys = request.result.transaction('eintraege').objectStore('eintraege')
                    .getAllKeys();
                keys.onsuccess = () => {
                    request.result.close();
                    resolve(keys.result.filter((key) => key.startsWith('rotationskurve:')));
                };
            };
            request.onerror = () => resolve(null);
        }));
        await recordHereAndNext(first);
        const [[key, value]] = Object.entries(await storeEntries(first));
        await first.waitForFunction(async (entry) => {
            const keys = await new Promise((resolve) => {
                const request = indexedDB.open('rotationskurve', 1);
                request.onsuccess = () => {
                    const get = request.result.transaction('eintraege').objectStore('eintraege')
                        .get(entry);
                    get.onsuccess = () => {
                        request.result.close();
                        resolve(get.result);
                    };
                };
            });
            return keys !== undefined && keys.split('\n').length === 6;
        }, key, { timeout: 5000 });

        // The tab crashes, and local storage loses its last write, as a killed browser's may.
        const crashed = new Promise((resolve) => first.once('crash', resolve));
        (await context.newCDPSession(first)).send('Page.crash').catch(() => {});
        await crashed;
        const second = await context.newPage();
        await second.goto(pageUrl);
        await second.waitForFunction(() => document.getElementById('Edit1').value !== '');
        await second.evaluate((entry) => {
            localStorage.removeItem(entry);
            for (const beat of Object.keys(localStorage))
                if (beat.startsWith('rotationskurve-lebt:'))
                    localStorage.setItem(beat, String(Date.now() - 120000));
        }, key);
        await reloadWithoutAnswer(second);
        await second.waitForSelector('#Question', { state: 'visible' });
        assert.match(await questionText(second), /Es enthält 2 Messwerte\.$/);
        await answer(second, 'Verwerfen');
        assert.deepEqual(await storeEntries(second), {});

        // The single entry of earlier versions, in local storage alone: copied over at the next
        // start, and offered.
        const earlier = key.split('#')[0];
        await second.evaluate(([entry, text]) => localStorage.setItem(entry, text), [earlier, value]);
        await reloadWithoutAnswer(second);
        await second.waitForSelector('#Question', { state: 'visible' });
        assert.deepEqual(await durableKeys(second), [earlier]);
        await answer(second, 'Verwerfen');
        // Removed from both at once: a reload right away brings nothing back.
        await reloadWithoutAnswer(second);
        await second.waitForTimeout(500);
        assert.equal(await question(second), null, 'nothing comes back');
        assert.deepEqual(await durableKeys(second), []);
        await closePage(opened);
    });

    test('a damaged store is told and kept under a second key', async () => {
        const opened = await openPage({
            beforeStart: { content: `localStorage.setItem('rotationskurve:' + location.pathname, '1700000000000\\nPosition;Unsinn\\n');` },
        });
        const { page } = opened;
        await page.waitForSelector('#Question', { state: 'visible' });
        assert.equal(await question(page), 'Sicherung beschädigt');
        assert.match(await questionText(page), /^Die Sicherung des Messprotokolls ist beschädigt .*Zeile 1/);
        // The single key of earlier versions, offered as any tab's that is gone.
        const kept = await page.evaluate((key) => [localStorage.getItem(key), localStorage.getItem(`${key}.beschaedigt`)],
            await page.evaluate(() => `rotationskurve:${location.pathname}`));
        assert.deepEqual(kept, [null, 'Position;Unsinn\n'.replace(/^/, '1700000000000\n')]);
        await answer(page, 'OK');
        await closePage(opened);
    });

    test('a full storage is told as the browser\'s storage, never as a full disk', async () => {
        const opened = await openPage({
            beforeStart: { content: `Storage.prototype.setItem = function () {
                throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };` },
        });
        const { page } = opened;
        await page.click('#RecordButton');
        await page.waitForSelector('#Question', { state: 'visible' });
        assert.equal(await question(page), 'Sicherung nicht möglich');
        const text = await questionText(page);
        assert.match(text, /Der Speicherplatz, den der Browser dieser Seite lässt, ist voll\./);
        assert.doesNotMatch(text, /Datenträger|quota/i);
        await answer(page, 'OK');
        await closePage(opened);
    });

    test('a plain download leaves the rows unsaved: Ende asks, the store keeps them', async () => {
        const opened = await openPage();
        const { page } = opened;
        assert.equal(await page.evaluate(() => typeof window.showSaveFilePicker), 'undefined');
        await recordHereAndNext(page);
        await page.click('#ProtocolButton');
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SaveCsvButton')]);
        assert.equal(download.suggestedFilename(), 'messprotokoll.csv');
        await page.click('#ProtocolBackButton');
        await page.click('#Button2');
        assert.equal(await question(page), 'Messwerte speichern?');
        await answer(page, 'Abbrechen');
        assert.notEqual(await storedValue(page), null);
        await closePage(opened);
    });

    test('a write the save picker confirms counts as saved and empties the store', async () => {
        const opened = await openPage({ beforeStart: savePicker('write') });
        const { page } = opened;
        await recordHereAndNext(page);
        await page.click('#ProtocolButton');
        await page.click('#SaveCsvButton');
        await page.waitForFunction(() => window.picked !== undefined);
        assert.equal(await page.evaluate(() => window.pickerOptions.suggestedName), 'messprotokoll.csv');
        assert.match(await page.evaluate(() => window.picked), /^\uFEFF?Position,.*\r\n19,.*\r\n18,/s);
        assert.equal(await storedValue(page), null);
        await page.click('#ProtocolBackButton');
        await page.click('#Button2');
        assert.equal(await question(page), null);
        assert.equal(await page.isVisible('#EndScreen'), true);
        await closePage(opened);
    });

    for (const [outcome, told] of [['cancel', null], ['full', 'Speichern fehlgeschlagen']]) {
        test(`a save picker that ends with "${outcome}" leaves the rows unsaved`, async () => {
            const opened = await openPage({ beforeStart: savePicker(outcome) });
            const { page } = opened;
            await page.click('#RecordButton');
            await page.click('#ProtocolButton');
            await page.click('#SaveCsvButton');
            await page.waitForTimeout(300);
            assert.equal(await question(page), told);
            if (told) await answer(page, 'OK');
            await page.click('#ProtocolBackButton');
            await page.click('#Button2');
            assert.equal(await question(page), 'Messwerte speichern?');
            await answer(page, 'Abbrechen');
            await closePage(opened);
        });
    }

    test('Öffnen reads a saved file through the file picker; a damaged one changes nothing', async () => {
        const opened = await openPage({ locale: 'de-DE' });
        const { page } = opened;
        await recordHereAndNext(page);
        await page.click('#ProtocolButton');
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SaveCsvButton')]);
        const saved = readFileSync(await download.path());

        const damaged = Buffer.from(saved.toString('utf8').replace(/\r\n19;/, '\r\n20;'));
        await page.click('#OpenButton');
        assert.equal(await question(page), 'Messwerte speichern?', 'the download is unconfirmed');
        let [chooser] = await Promise.all([page.waitForEvent('filechooser'), answer(page, 'Verwerfen')]);
        await chooser.setFiles({ name: 'kaputt.csv', mimeType: 'text/csv', buffer: damaged });
        await page.waitForSelector('#Question', { state: 'visible' });
        assert.match(await questionText(page), /„kaputt\.csv“ ist kein Messprotokoll .*Zeile 2:/);
        await answer(page, 'OK');
        assert.deepEqual(await tableRows(page), ['19', '18']);

        // Far too large for a log: refused before it is read, in the program's words.
        await page.click('#OpenButton');
        [chooser] = await Promise.all([page.waitForEvent('filechooser'), answer(page, 'Verwerfen')]);
        await chooser.setFiles({ name: 'riesig.csv', mimeType: 'text/csv', buffer: Buffer.alloc((1 << 20) + 1, 0x41) });
        await page.waitForSelector('#Question', { state: 'visible' });
        assert.equal(await questionText(page),
            '„riesig.csv“ konnte nicht gelesen werden: Die Datei ist viel zu groß für ein Messprotokoll '
            + '(mehr als 1 MiB). Das Messprotokoll bleibt, wie es ist.');
        await answer(page, 'OK');

        await page.click('#DeleteAllButton');
        await answer(page, 'Alle löschen');
        [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#OpenButton')]);
        await chooser.setFiles({ name: 'messprotokoll.csv', mimeType: 'text/csv', buffer: saved });
        await page.waitForFunction(() => document.querySelectorAll('#LogTable tbody tr').length === 2);
        assert.deepEqual(await tableRows(page), ['19', '18']);
        await page.click('#ProtocolBackButton');
        await page.click('#Button2');
        assert.equal(await question(page), null, 'rows read from a file are in a file');
        await closePage(opened);
    });
});
