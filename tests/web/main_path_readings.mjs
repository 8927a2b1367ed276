// The readings of the main path, as the page shows them, and how the tests read them. Works on
// any page object with evaluate(fn, arg) and waitForFunction(fn, arg, options), as playwright's
// pages and the other engines' pages (engines/) have.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

// The golden readings, written by hand; the C++ tests read the same file.
const golden = JSON.parse(
    readFileSync(new URL('../golden/readings.json', import.meta.url), 'utf8')).positions;

// The readings at a position of the golden table, "en" (2.75) or "de" (2,75).
export function goldenReadings(position, locale = 'en') {
    const row = golden.find((entry) => entry.position === position);
    assert.ok(row, `the golden table holds position ${position}`);
    return { ...row[locale] };
}

// Start position 18 and one step to the right, position 19, in English notation.
export const startReadings = goldenReadings(18);
export const position19Readings = goldenReadings(19);

// The same readings with a German browser's decimal comma, from the golden table's "de" texts.
export function withDecimalComma(values) {
    const row = golden.find((entry) =>
        Object.entries(entry.en).every(([id, text]) => values[id] === undefined || values[id] === text));
    assert.ok(row, 'the golden table holds these readings');
    return Object.fromEntries(Object.keys(values).map((id) => [id, row.de[id]]));
}

export async function readings(page) {
    return page.evaluate(() =>
        Object.fromEntries(
            ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((id) => [id, document.getElementById(id).value]),
        ),
    );
}

export async function waitForReadings(page, expected) {
    await page.waitForFunction(
        (wanted) => Object.entries(wanted).every(([id, text]) => document.getElementById(id).value === text),
        expected,
        { timeout: 5000 },
    );
    assert.deepEqual(await readings(page), expected);
}
