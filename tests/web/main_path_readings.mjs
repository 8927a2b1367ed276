// The readings of the main path, as the page shows them, and how the tests read them. Works on
// any page object with evaluate(fn, arg) and waitForFunction(fn, arg, options), as playwright's
// pages and the other engines' pages (engines/) have.
import assert from 'node:assert/strict';

// Start position 18 and one step to the right, position 19, in English notation.
export const startReadings = { Edit1: '2.75', Edit2: '7.36', Edit3: '155', Edit4: '1421.096' };
export const position19Readings = { Edit1: '2.50', Edit2: '6.69', Edit3: '152', Edit4: '1421.082' };

// The same readings with a German browser's decimal comma.
export function withDecimalComma(values) {
    return Object.fromEntries(
        Object.entries(values).map(([id, text]) => [id, text.replace('.', ',')]));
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
