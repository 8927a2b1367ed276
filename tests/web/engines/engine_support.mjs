// What the engines' drivers share: a browser that is missing fails with a word on how to get
// it, and waiting is polling with a deadline.
import { accessSync, constants, existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

export function requireExecutable(path, what) {
    try {
        accessSync(path, constants.X_OK);
    } catch {
        throw new Error(`${what} is missing (${path}); ./build.sh deps installs it`);
    }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Calls check until it returns something truthy, and returns that.
export async function poll(check, { timeout = 5000, interval = 50, what = 'the condition' } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const result = await check();
        if (result) return result;
        if (Date.now() > deadline)
            throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
        await sleep(interval);
    }
}

// The text of a downloaded file once the browser has finished writing it: it exists under its
// own name, nothing in the folder is still in progress, and it ends with a line break.
export function downloadedText(folder, name, timeout = 10000) {
    return poll(() => {
        const path = join(folder, name);
        const pending = readdirSync(folder).some((file) => /\.(part|download)$/.test(file));
        if (pending || !existsSync(path)) return null;
        const text = readFileSync(path, 'utf8');
        return text.endsWith('\n') ? text : null;
    }, { timeout, what: `the download ${name} in ${folder}` });
}
