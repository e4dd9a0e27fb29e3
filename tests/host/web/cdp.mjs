// Headless Chromium driven through its DevTools protocol over a pipe
// (--remote-debugging-pipe: the browser reads commands from descriptor 3 and
// writes answers to descriptor 4, each message JSON ending in a NUL byte).
// Only the installed browser is used; nothing is downloaded.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export const CHROMIUM = process.env.NORVANE_CHROMIUM || '/usr/bin/chromium';

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'norvane-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // Containers often have a small /dev/shm.
      '--disable-dev-shm-usage',
      '--user-data-dir=' + profile, '--remote-debugging-pipe', 'about:blank',
    ];
    // Chromium's sandbox cannot start as root.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const child = spawn(CHROMIUM, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', {discover: false});
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    child.stdio[2].on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    child.on('exit', (code) => {
      for (const {reject} of this.pending.values()) {
        reject(new Error('chromium ended (' + code + '): ' + this.stderr));
      }
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiting) return;
      if (message.error) {
        waiting.reject(new Error(waiting.method + ': ' + message.error.message));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A tab in a browser context of its own: its storage (the workspace) starts
  // empty. With `beside`, a second tab in that page's context instead: the
  // same storage, the same locks.
  async newPage(beside) {
    const browserContextId = beside ? beside.contextId :
      (await this.send('Target.createBrowserContext')).browserContextId;
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank', browserContextId});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, targetId, browserContextId);
    page.ownsContext = !beside;
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    // Keys go to the focused element, as in a window that has the focus.
    await page.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
    } catch {
      // already gone
    }
    if (this.child.exitCode === null) {
      const ended = new Promise((r) => this.child.once('exit', r));
      this.child.kill();
      await ended;
    }
    // The browser's helpers may still be writing the profile for a moment.
    for (let attempt = 0; ; attempt++) {
      try {
        rmSync(this.profile, {recursive: true, force: true});
        return;
      } catch (error) {
        if (attempt === 50) throw error;
        await new Promise((r) => setTimeout(r, 100));
      }
    }
  }
}

export class Page {
  constructor(browser, sessionId, targetId, contextId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.contextId = contextId;
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        this.console.push(m.params.args.map((a) => a.value).join(' '));
      } else if (m.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + JSON.stringify(m.params.exceptionDetails).slice(0, 500));
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async navigate(url) {
    await this.send('Page.navigate', {url});
  }

  async reload() {
    await this.send('Page.reload', {ignoreCache: true});
  }

  // The value of a JavaScript expression in the page (awaited when a promise).
  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error('in the page: ' + JSON.stringify(exceptionDetails).slice(0, 800));
    return result.value;
  }

  async waitFor(expression, timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      let value = false;
      try {
        value = await this.evaluate(expression);
      } catch {
        // the page is between documents
      }
      if (value) return value;
      if (Date.now() > until) {
        throw new Error('timed out waiting for ' + expression + '\n' + this.console.join('\n'));
      }
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async close() {
    await this.browser.send('Target.closeTarget', {targetId: this.targetId});
    if (this.ownsContext) {
      await this.browser.send('Target.disposeBrowserContext', {browserContextId: this.contextId});
    }
  }
}
