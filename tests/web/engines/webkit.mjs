// WebKitGTK's MiniBrowser, driven by selenium-webdriver through WebKitWebDriver. The driver is
// started from its path and reached at its address, so selenium never looks for a driver of its
// own (its Selenium Manager is never run). MiniBrowser needs a display: run under xvfb-run. Its
// driver turns touch into mouse events, so a tap here is a click.
import { Builder, By, Key } from 'selenium-webdriver';
import remote from 'selenium-webdriver/remote/index.js';
import portprober from 'selenium-webdriver/net/portprober.js';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { downloadedText, poll, requireExecutable } from './engine_support.mjs';

const keys = {
    ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, Enter: Key.ENTER, Escape: Key.ESCAPE,
};

// The processes whose environment names this home folder.
function processesWithHome(home) {
    const entry = `HOME=${home}`;
    return readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number).filter((pid) => {
        try {
            return readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(entry);
        } catch {
            return false; // ended meanwhile, or not ours to read
        }
    });
}

// Unmounts whatever is mounted below this home folder, deepest first: a document portal, started
// on a desktop's session bus, mounts a FUSE file system at its .cache/doc, which would keep the
// folder from being removed.
function unmountBelow(home) {
    const points = readFileSync('/proc/self/mountinfo', 'utf8').split('\n')
        .map((line) => line.split(' ')[4])
        .filter((point) => point && point.startsWith(`${home}/`))
        .sort().reverse();
    for (const point of points) spawnSync('fusermount', ['-uz', point], { stdio: 'ignore' });
    return points;
}

class WebKitPage {
    #session;
    #downloads;
    // Uncaught exceptions and console errors are out of the classic WebDriver's reach.
    errors = null;

    constructor(session, downloads) {
        this.#session = session;
        this.#downloads = downloads;
    }

    goto(url) {
        return this.#session.get(url);
    }

    evaluate(fn, arg) {
        const script = `return (${fn}).apply(null, arguments)`;
        return arg === undefined ? this.#session.executeScript(script)
            : this.#session.executeScript(script, arg);
    }

    async waitForFunction(fn, arg, { timeout = 5000 } = {}) {
        await poll(() => this.evaluate(fn, arg), { timeout, what: String(fn) });
    }

    async click(selector) {
        await (await this.#session.findElement(By.css(selector))).click();
    }

    tap(selector) {
        return this.click(selector);
    }

    async press(key) {
        const code = keys[key] ?? key;
        await this.#session.actions().keyDown(code).keyUp(code).perform();
    }

    async download(selector, name) {
        await this.click(selector);
        return downloadedText(this.#downloads, name);
    }

    async screenshot(path) {
        writeFileSync(path, Buffer.from(await this.#session.takeScreenshot(), 'base64'));
    }

    // The one window stays; the next page starts from a blank one without the last downloads.
    async close() {
        await this.#session.get('about:blank');
        for (const file of readdirSync(this.#downloads, { withFileTypes: true }))
            if (file.isFile()) rmSync(join(this.#downloads, file.name));
    }
}

export class WebKitEngine {
    #service;
    #session;
    #home;

    constructor(service, session, home) {
        this.#service = service;
        this.#session = session;
        this.#home = home;
    }

    static async launch({
        locale = 'en-US',
        driver = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver',
        browser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    } = {}) {
        requireExecutable(driver, "WebKitGTK's WebDriver (webkit2gtk-driver)");
        requireExecutable(browser, "WebKitGTK's MiniBrowser");
        if (!process.env.DISPLAY) throw new Error('WebKitGTK needs a display: run this under xvfb-run');
        // The browser's own home: with no folders configured there, downloads land in it.
        const home = mkdtempSync(join(tmpdir(), 'rotationskurve-webkit-'));
        const language = `${locale.replace('-', '_')}.UTF-8`;
        const port = await portprober.findFreePort('127.0.0.1');
        const service = new remote.DriverService(driver, {
            port,
            hostname: '127.0.0.1',
            loopback: true,
            args: [`--port=${port}`, '--host=127.0.0.1'],
            env: {
                ...process.env,
                HOME: home,
                XDG_CONFIG_HOME: join(home, '.config'),
                XDG_CACHE_HOME: join(home, '.cache'),
                XDG_DATA_HOME: join(home, '.local/share'),
                // navigator.language follows the locale (en-US, de-DE, or C, which it reports as "C").
                LANG: language,
                LC_ALL: language,
                LANGUAGE: locale.replace('-', '_'),
                // Without an accessibility bus GTK would wait for one at every start.
                NO_AT_BRIDGE: '1',
            },
        });
        try {
            const session = await new Builder()
                .disableEnvironmentOverrides()
                .usingServer(await service.start())
                .withCapabilities({
                    browserName: 'MiniBrowser',
                    'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
                })
                .build();
            return new WebKitEngine(service, session, home);
        } catch (error) {
            await service.kill();
            rmSync(home, { recursive: true, force: true });
            throw error;
        }
    }

    async version() {
        return (await this.#session.getCapabilities()).get('browserVersion');
    }

    // The one window, blank, its viewport resized to width × height CSS pixels (the window's
    // frame and tool bar come on top).
    async open({ width = 1025, height = 720 } = {}) {
        const inner = () => this.#session.executeScript('return [innerWidth, innerHeight]');
        const window = this.#session.manage().window();
        await this.#session.get('about:blank');
        const frame = await window.getRect();
        const [innerWidth, innerHeight] = await inner();
        await window.setRect({
            width: width + frame.width - innerWidth,
            height: height + frame.height - innerHeight,
        });
        await poll(async () => {
            const [w, h] = await inner();
            return w === width && h === height;
        }, { what: `a ${width} x ${height} viewport` });
        return new WebKitPage(this.#session, this.#home);
    }

    async close() {
        try {
            await this.#session.quit();
        } finally {
            await this.#service.kill();
            // The browser's processes outlive the session for a moment, writing their caches into
            // its home; the home is theirs alone, so it tells them apart from any other.
            const running = () => processesWithHome(this.#home);
            await poll(() => running().length === 0, { timeout: 10000, what: 'MiniBrowser to end' })
                .catch(() => running().forEach((pid) => process.kill(pid, 'SIGKILL')));
            const mounted = unmountBelow(this.#home);
            rmSync(this.#home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
            if (mounted.length > 0)
                throw new Error(`the browser mounted ${mounted.join(', ')}: a portal was started`);
        }
    }
}
