// The designer in a real browser against the native headless run: each input
// script of scripts/ runs in the page (?events=) in headless Chromium and
// natively (norvane-designer --headless --events ... --screenshot), and the
// canvas's pixels, read back from the page, must equal the native screenshot
// pixel for pixel; files the script saves must equal the native ones byte for
// byte. Then the workspace is kept in the browser's storage across a reload,
// real mouse and key events reach the designer, the open presentation is
// downloaded and exported, dropped files are uploaded, small windows and
// density changes are followed, ?show= plays a talk, the page loads without a
// console error and, once loaded, works without its server.
//
//   node tests/host/web/run.mjs [SITE] [NATIVE_BIN]   (defaults: build-web/site build/bin)
import {execFileSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync,
  writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {Browser} from './cdp.mjs';
import {canvasRgb, difference, keepCanvas, openForAPerson, pngRgb, runNative, screenComesOut,
  screenMapping, serve, workspaceFile} from './screens.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../../..');
const site = resolve(process.argv[2] || join(root, 'build-web/site'));
const nativeBin = resolve(process.argv[3] || join(root, 'build/bin'));

// Files each script saves, compared byte for byte.
const SAVED = {'text': ['talk.prs'], 'open-save': ['copy.prs']};

const failures = [];
function check(name, problem) {
  if (problem) {
    failures.push(`${name}: ${problem}`);
    console.log(`FAIL ${name}: ${problem}`);
  } else {
    console.log(`ok   ${name}`);
  }
}

async function loadRun(page, port, script) {
  await page.navigate(`http://127.0.0.1:${port}/?events=tests/${script}`);
  await page.waitFor(`document.title === 'norvane: done'`);
  return Number(await page.evaluate('document.documentElement.dataset.exitStatus'));
}

// Real mouse and key events through the protocol, at the canvas's scale.
function personInput(page, point) {
  const settle = () => new Promise((r) => setTimeout(r, 150));
  const mouse = (type, x, y) => page.send('Input.dispatchMouseEvent', {
    type, ...point(x, y), button: 'left', clickCount: 1,
  });
  const click = async (x, y) => {
    await mouse('mouseMoved', x, y);
    await mouse('mousePressed', x, y);
    await settle();
    await mouse('mouseReleased', x, y);
    await settle();
  };
  const key = async (keyName, code, text) => {
    const event = {key: keyName, code, windowsVirtualKeyCode: keyName.length === 1 ?
      keyName.toUpperCase().charCodeAt(0) : {Enter: 13, Backspace: 8}[keyName]};
    await page.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', ...event,
      text});
    await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  };
  const type = async (text) => {
    for (const c of text) await key(c, '', c);
    await settle();
  };
  return {settle, click, key, type};
}

// Save with a name typed into the file selector, as a person does; the page
// stores the workspace within a second or so.
async function saveAs(page, name) {
  const {click, key, type} = personInput(page, await screenMapping(page));
  await click(213, 56);   // Save: the file selector
  await new Promise((r) => setTimeout(r, 1000));  // two tabs share the processor
  await click(250, 334);  // its name field
  await type(name);
  await key('Enter', 'Enter');
  await new Promise((r) => setTimeout(r, 1500));
}

// Whether the browser's store holds the workspace's file.
function inStore(page, name) {
  return page.evaluate(`new Promise((resolve) => {
    const open = indexedDB.open('/work');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/work/${name}');
      get.onsuccess = () => { open.result.close(); resolve(Boolean(get.result)); };
      get.onerror = () => { open.result.close(); resolve(false); };
    };
  })`);
}

// A second tab of the workspace waits for an answer to "This workspace is
// open in another tab" and gives it.
async function answerOtherTab(page, port, answer) {
  await page.navigate(`http://127.0.0.1:${port}/`);
  await page.waitFor(`document.getElementById('other-tab') !== null`);
  const text = await page.evaluate(`document.getElementById('other-tab').textContent`);
  await page.evaluate(`document.getElementById('other-tab-${answer}').click()`);
  await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
  return text;
}

// Two tabs of one workspace (one browser context): the second learns of the
// first and opens read-only; a presentation saved in either is kept in the
// store (each save's flush too leaves the other's alone); a third takes
// over, and the first, told so, stores its recovery copy and turns
// read-only.
async function twoTabs(browser, port) {
  const problems = [];
  const access = (page) => page.evaluate('document.documentElement.dataset.workspace');
  const first = await browser.newPage();
  const second = await browser.newPage(first);
  const third = await browser.newPage(first);
  try {
    await openForAPerson(first, port);
    const text = await answerOtherTab(second, port, 'read');
    if (text.replace(/\s+/g, ' ').trim() !== 'This workspace is open in another tab Take over Read only') {
      problems.push(`the second tab says "${text}"`);
    }
    if (await access(first) !== 'held' || await access(second) !== 'read-only') {
      problems.push(`the tabs are ${await access(first)} and ${await access(second)}`);
    }
    await saveAs(second, 'second');
    await saveAs(first, 'first');
    for (const name of ['first.prs', 'second.prs']) {
      if (!(await inStore(first, name))) problems.push(`${name} is not kept`);
    }
    // A change in the first tab, then the take-over from a third.
    const {click} = personInput(first, await screenMapping(first));
    for (const [x, y] of [[301, 56], [166, 203], [166, 203], [166, 203], [166, 203], [100, 199],
      [78, 236]]) {
      await click(x, y);
    }
    await answerOtherTab(third, port, 'take');
    if (await access(first) !== 'read-only' || await access(third) !== 'held') {
      problems.push(`after the take-over the tabs are ${await access(first)} and ${await access(third)}`);
    }
    for (const name of ['first.prs', 'second.prs', 'RECOVER.DAT']) {
      if ((await workspaceFile(third, name)) === null) problems.push(`the third tab has no ${name}`);
    }
  } finally {
    await third.close();
    await second.close();
    await first.close();
  }
  return problems.join('; ');
}

// A person at the page, doing what scripts/text.txt does (the name typed into
// the file selector, which draws in the same page). The screen and the saved
// file must come out as the native run of that script left them.
async function personAtThePage(page, port, native) {
  const point = await openForAPerson(page, port);
  const {settle, click, key, type} = personInput(page, point);
  await click(301, 56);   // Add
  await click(100, 127);  // Text
  await click(78, 236);   // the Add window's Add
  await click(100, 88);   // the text field
  await type('Hello, web');
  await key('Backspace', 'Backspace');
  await type('b!');
  await key('Enter', 'Enter');
  await settle();
  await click(108, 194);  // the Text window's Add
  await click(213, 56);   // Save: the file selector
  await click(250, 334);  // its name field
  await type('talk');
  await key('Enter', 'Enter');  // Enter in the name field answers as OK does
  const problems = [];
  const screen = await screenComesOut(page, native.rgb);
  if (screen) {
    problems.push('the screen: ' + screen);
    await keepCanvas(site, page, 'person');
  }
  // The page stores the workspace within a second or so of a save.
  await new Promise((r) => setTimeout(r, 1500));
  const saved = await workspaceFile(page, 'talk.prs');
  if (!saved || !saved.equals(readFileSync(join(native.workspace, 'talk.prs')))) {
    problems.push('talk.prs is missing or differs from the native one');
  }
  // The selector, drawn in the page this time, saved its screens apart: the
  // designer's own screen saves are those of the native run.
  const saves = readdirSync(native.workspace).filter((f) => /^TEMP\d+\.BSV$/.test(f)).sort();
  const pageSaves = await page.evaluate(
      `JSON.stringify(FS.readdir('/work').filter((f) => /^TEMP\\d+\\.BSV$/.test(f)).sort())`);
  if (pageSaves !== JSON.stringify(saves)) problems.push(`screen saves ${pageSaves}, natively ${saves}`);
  for (const name of saves) {
    const bytes = await workspaceFile(page, name);
    if (!bytes || !bytes.equals(readFileSync(join(native.workspace, name)))) {
      problems.push(`${name} is not the designer's screen save`);
    }
  }
  return problems.join('; ');
}

// The sample opened in the designer as a person opens it (Open, its name
// typed into the file selector): "Download" saves it to the disk byte for
// byte, and the show's export from the page ("Export pages") equals
// norvane-show --export natively: the same pages, pixel for pixel, in the
// workspace and downloaded to the disk. After Exit the tab's title is the
// page's own again.
async function exportFromThePage(page, port, workspace) {
  const downloads = mkdtempSync(join(tmpdir(), 'norvane-web-downloads-'));
  try {
    await page.browser.send('Browser.setDownloadBehavior',
        {behavior: 'allow', downloadPath: downloads, browserContextId: page.contextId});
    const {click, key, type} = personInput(page, await openForAPerson(page, port));
    await click(130, 56);   // Open: the file selector
    await click(250, 334);  // its name field
    await type('sample.prs');
    await key('Enter', 'Enter');
    await page.waitFor(`document.title.startsWith('sample.prs')`, 20000);
    await page.evaluate(`document.getElementById('download').click()`);
    const downloaded = join(downloads, 'sample.prs');
    for (const until = Date.now() + 5000; !existsSync(downloaded) && Date.now() < until;) {
      await new Promise((r) => setTimeout(r, 100));
    }
    const problems = [];
    if (!existsSync(downloaded) ||
        !readFileSync(downloaded).equals(readFileSync(join(root, 'share/samples/sample.prs')))) {
      problems.push('Download did not save the open sample.prs as it is');
    }
    await page.evaluate(`document.getElementById('export').click()`);
    const status = await page.waitFor(`(() => {
      const text = document.getElementById('status').textContent;
      return (text.startsWith('Exported') || text.includes('could not')) && text;
    })()`);
    const native = nativeExport(workspace);
    const expected = readdirSync(native).filter((f) => f.endsWith('.png')).sort();
    if (expected.length === 0) return 'the native export made no pages';
    for (const name of expected) {
      const exported = await workspaceFile(page, 'exports/sample/' + name);
      if (exported === null) {
        problems.push(`${name} is not in the workspace (${status})`);
        continue;
      }
      const file = join(downloads, 'page.png');
      writeFileSync(file, exported);
      const screen = difference(pngRgb(file), pngRgb(join(native, name)));
      if (screen) problems.push(`${name}: ${screen}`);
      for (const until = Date.now() + 5000; !existsSync(join(downloads, name)) && Date.now() < until;) {
        await new Promise((r) => setTimeout(r, 100));
      }
      if (!existsSync(join(downloads, name)) || !readFileSync(join(downloads, name)).equals(exported)) {
        problems.push(`${name} was not downloaded as it is in the workspace`);
      }
    }
    const more = await page.evaluate(`FS.readdir('/work/exports/sample').length - 2`);
    if (more !== expected.length) problems.push(`${more} pages exported, natively ${expected.length}`);
    // The messages beside the buttons may have moved the screen.
    await personInput(page, await screenMapping(page)).click(582, 56);  // Exit
    const ended = await page.waitFor(`document.documentElement.dataset.running === 'no'`, 10000)
        .then(() => true, () => false);
    await new Promise((r) => setTimeout(r, 500));
    const title = await page.evaluate('document.title');
    if (!ended) {
      problems.push('Exit did not end the designer');
      await keepCanvas(site, page, 'exit');
    } else if (title !== 'Norvane OS Presentations') {
      problems.push(`the title after Exit is "${title}"`);
    }
    return problems.join('; ');
  } finally {
    rmSync(downloads, {recursive: true, force: true});
  }
}

// A finger on a touch screen is the pointer and the left button: a tap on
// "Add" opens the Add window as natively. The file selector's OK without a
// name beeps through Web Audio: one square wave of 440 Hz for 3 ticks.
async function touchAndTone(page, port, addWindow) {
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: `
    window.tonesPlayed = [];
    const make = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const tone = make.call(this);
      const start = tone.start.bind(tone);
      const stop = tone.stop.bind(tone);
      let from = 0;
      tone.start = (at) => { from = at; start(at); };
      tone.stop = (at) => {
        tonesPlayed.push([tone.type, tone.frequency.value, Math.round((at - from) * 1000)]);
        stop(at);
      };
      return tone;
    };`});
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true});
  const point = await openForAPerson(page, port);
  const settle = () => new Promise((r) => setTimeout(r, 200));
  const tap = async (x, y) => {
    await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point(x, y)]});
    await settle();
    await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await settle();
  };
  await tap(301, 56);   // Add
  const problems = [];
  const screen = await screenComesOut(page, addWindow.rgb);
  if (screen) problems.push('after the tap: ' + screen);
  await tap(41, 55);    // the Add window's close box
  await tap(213, 56);   // Save: the file selector
  await tap(456, 178);  // its OK, with no name
  await settle();
  const tones = await page.evaluate('JSON.stringify(window.tonesPlayed)');
  if (tones !== JSON.stringify([['square', 440, Math.round(3 / 18.2 * 1000)]])) {
    problems.push('the tones played: ' + tones);
  }
  return problems.join('; ');
}

// The sample's pages as norvane-show --export makes them natively, in the
// workspace's native-export/.
function nativeExport(workspace) {
  const native = join(workspace, 'native-export');
  if (!existsSync(native)) {
    execFileSync(join(nativeBin, 'norvane-show'), ['--export', native, 'sample.prs'],
        {cwd: workspace, stdio: 'pipe'});
  }
  return native;
}

// Two files dropped on the page (a synthetic drop, as a file manager's drag
// ends) go into the workspace as they are; the drop does nothing else.
async function dropOnThePage(page, port) {
  await page.navigate(`http://127.0.0.1:${port}/`);
  await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
  const talk = 'usemouse\r\npage\r\n1\r\ncircle\r\n100,100,50,4\r\npagesplit\r\n';
  const picture = readFileSync(join(root, 'share/samples/sample.bmp'));
  const handled = await page.evaluate(`(() => {
    const bytes = Uint8Array.from(atob('${picture.toString('base64')}'), (c) => c.charCodeAt(0));
    const files = new DataTransfer();
    files.items.add(new File([${JSON.stringify(talk)}], 'dropped.prs'));
    files.items.add(new File([bytes], 'dropped.bmp'));
    const drop = new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true});
    return !document.getElementById('log').dispatchEvent(drop);
  })()`);
  const problems = [];
  if (!handled) problems.push('the browser went on with its own handling of the drop');
  await page.waitFor(`document.getElementById('status').textContent.startsWith('Uploaded')`, 10000)
      .catch(() => problems.push('nothing was uploaded'));
  const prs = await workspaceFile(page, 'dropped.prs');
  if (!prs || prs.toString('latin1') !== talk) problems.push('dropped.prs differs or is missing');
  const bmp = await workspaceFile(page, 'dropped.bmp');
  if (!bmp || !bmp.equals(picture)) problems.push('dropped.bmp differs or is missing');
  // "Other files…" offers them, presentations first, and no internal file.
  const offered = await page.evaluate(`(() => {
    const chooser = document.getElementById('download-file');
    chooser.dispatchEvent(new Event('focus'));
    return [...chooser.options].map((o) => o.value);
  })()`);
  const want = ['', 'dropped.prs', 'sample.prs', 'dropped.bmp', 'sample.bmp', 'sample.ico'];
  if (JSON.stringify(offered) !== JSON.stringify(want)) problems.push('Other files… offers ' + offered);
  return problems.join('; ');
}

// The canvas's size on the page, in CSS pixels, and whether the stage shows
// all of it or scrolls to what it does not show: never cut at the left or top.
const SCREEN_PLACE = `(() => {
  const stage = document.getElementById('stage');
  stage.scrollTo(0, 0);
  const s = stage.getBoundingClientRect();
  const c = document.getElementById('screen').getBoundingClientRect();
  const fromTopLeft = c.left >= s.left && c.top >= s.top;
  stage.scrollTo(stage.scrollWidth, stage.scrollHeight);
  const e = document.getElementById('screen').getBoundingClientRect();
  const toBottomRight = e.right <= s.right + 0.5 && e.bottom <= s.bottom + 0.5;
  stage.scrollTo(0, 0);
  return JSON.stringify({width: c.width, height: c.height, fromTopLeft, toBottomRight});
})()`;

async function screenPlace(page, width, height, deviceScaleFactor) {
  await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor,
    mobile: false});
  await page.evaluate('tellMediaQueries()');
  await new Promise((r) => setTimeout(r, 300));
  return JSON.parse(await page.evaluate(SCREEN_PLACE));
}

// A window smaller than 640x480 shows the screen at half its size, and one
// too small even for that scrolls to all of it. A change of the display's
// density alone (the window moved to another monitor) is followed.
async function smallWindowsAndDensity(page, port) {
  // Headless Chromium changes the density it reports, but tells no media
  // query of the change as a browser does when a window moves to another
  // monitor: the test tells those that the page asked for.
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: `
    window.mediaQueries = [];
    const match = window.matchMedia;
    window.matchMedia = (media) => {
      const query = match.call(window, media);
      mediaQueries.push(query);
      return query;
    };
    window.tellMediaQueries = () => {
      for (const query of mediaQueries.splice(0)) {
        query.dispatchEvent(new MediaQueryListEvent('change', {media: query.media,
          matches: query.matches}));
      }
    };`});
  await page.send('Emulation.setDeviceMetricsOverride', {width: 500, height: 400,
    deviceScaleFactor: 1, mobile: false});
  await page.navigate(`http://127.0.0.1:${port}/`);
  await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
  const problems = [];
  const expect = (what, place, width) => {
    if (place.width !== width || place.height !== width * 3 / 4) {
      problems.push(`${what}: the screen is ${place.width}x${place.height}, not ${width}x${width * 3 / 4}`);
    }
    if (!place.fromTopLeft || !place.toBottomRight) {
      problems.push(`${what}: the screen is cut (${JSON.stringify(place)})`);
    }
  };
  expect('at 500x400', await screenPlace(page, 500, 400, 1), 320);
  expect('at 260x200', await screenPlace(page, 260, 200, 1), 320);
  expect('at 1000x1000', await screenPlace(page, 1000, 1000, 1), 640);
  // The same window on a display of twice the density: three of its pixels a
  // screen pixel fit, 960 CSS pixels wide.
  expect('at 1000x1000, density 2', await screenPlace(page, 1000, 1000, 2), 960);
  await page.send('Emulation.clearDeviceMetricsOverride');
  return problems.join('; ');
}

// ?show= plays the sample served beside the page full-page, clicks going on:
// each page comes out as norvane-show --export makes it natively.
async function showFromALink(page, port, workspace) {
  const native = nativeExport(workspace);
  const expected = readdirSync(native).filter((f) => /^page-\d+\.png$/.test(f)).sort();
  await page.navigate(`http://127.0.0.1:${port}/?show=share/samples/sample.prs`);
  await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
  const problems = [];
  if (!await page.evaluate(`getComputedStyle(document.getElementById('bar')).display === 'none'`)) {
    problems.push('the page\'s bar shows beside the show');
  }
  const {click} = personInput(page, await screenMapping(page));
  for (const name of expected) {
    const rgb = pngRgb(join(native, name));
    let screen = null;
    for (let stop = 0; stop < 12; stop++) {
      screen = await screenComesOut(page, rgb, 1500);
      if (!screen) break;
      await click(320, 240);
    }
    if (screen) {
      problems.push(`${name} did not come out: ${screen}`);
      await keepCanvas(site, page, 'show-' + name.replace(/\.png$/, ''));
      break;
    }
    await click(320, 240);
  }
  if (problems.length === 0) {
    await page.waitFor(`document.documentElement.dataset.running === 'no'`, 10000)
        .catch(() => problems.push('the show did not end after the last page'));
  }
  return problems.join('; ');
}

// Loaded, the page logs no error to its console (no missing favicon.ico
// either).
async function quietLoad(browser, port) {
  const page = await browser.newPage();
  const errors = [];
  browser.listeners.push((m) => {
    if (m.sessionId !== page.sessionId) return;
    if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
      errors.push(m.params.entry.text + ' ' + (m.params.entry.url || ''));
    } else if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') {
      errors.push(m.params.args.map((a) => a.value).join(' '));
    } else if (m.method === 'Runtime.exceptionThrown') {
      errors.push(JSON.stringify(m.params.exceptionDetails).slice(0, 300));
    }
  });
  await page.send('Log.enable');
  await page.navigate(`http://127.0.0.1:${port}/`);
  await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
  await page.waitFor(`navigator.serviceWorker.ready.then(() => true)`);
  await new Promise((r) => setTimeout(r, 1000));
  await page.close();
  return errors.length === 0 ? null : errors.join('; ');
}

// Once loaded, the page works without its server: the service worker answers.
async function offline(browser) {
  const server = await serve(site);
  const port = server.address().port;
  const page = await browser.newPage();
  try {
    await page.navigate(`http://127.0.0.1:${port}/`);
    await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
    await page.waitFor(`navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)`);
    await page.waitFor(`caches.open('norvane-site').then((c) => c.match('norvane-show.wasm'))
        .then((r) => r !== undefined)`);
    server.closeAllConnections();
    await new Promise((r) => server.close(r));
    await page.reload();
    await page.waitFor(`document.documentElement.dataset.running === 'yes'`, 30000);
    return null;
  } catch (error) {
    return String(error.message).split('\n')[0];
  } finally {
    server.close();
    await page.close();
  }
}

const scripts = readdirSync(join(here, 'scripts')).filter((f) => f.endsWith('.txt')).sort();
mkdirSync(join(site, 'tests'), {recursive: true});
for (const script of scripts) copyFileSync(join(here, 'scripts', script), join(site, 'tests', script));

const server = await serve(site);
const port = server.address().port;
const browser = await Browser.launch();
const natives = {};
try {
  for (const script of scripts) {
    const name = script.replace(/\.txt$/, '');
    const native = runNative(nativeBin, join(here, 'scripts', script));
    natives[name] = native;
    const page = await browser.newPage();
    const status = await loadRun(page, port, script);
    const problems = [];
    if (status !== native.status) problems.push(`exit status ${status}, natively ${native.status}`);
    const screen = difference(await canvasRgb(page), native.rgb);
    if (screen) problems.push('the screen: ' + screen);
    for (const file of SAVED[name] || []) {
      const saved = await workspaceFile(page, file);
      const expected = readFileSync(join(native.workspace, file));
      if (saved === null) {
        problems.push(`${file} was not saved`);
      } else if (!saved.equals(expected)) {
        problems.push(`${file} differs from the native one`);
      }
    }
    if (name === 'open-save' && problems.length === 0) {
      // Kept in the browser's storage: a new visit finds the saved copy.
      await loadRun(page, port, 'startup.txt');
      const kept = await workspaceFile(page, 'copy.prs');
      check('the saved copy is kept across a reload',
          kept && kept.equals(readFileSync(join(native.workspace, 'copy.prs'))) ? null :
            'copy.prs is gone or changed after the reload');
    }
    check(`${name} in the browser equals the native run`, problems.join('; '));
    if (problems.length > 0) await keepCanvas(site, page, name);
    await page.close();
  }
  const page = await browser.newPage();
  check('real mouse and key events make and save a presentation',
      await personAtThePage(page, port, natives['text']));
  await page.close();
  const touching = await browser.newPage();
  check('touch is the pointer, and the tone plays through Web Audio',
      await touchAndTone(touching, port, natives['add-window']));
  await touching.close();
  const exporting = await browser.newPage();
  check('Download saves the open presentation; its exported pages equal the native export',
      await exportFromThePage(exporting, port, natives['startup'].workspace));
  await exporting.close();
  const dropping = await browser.newPage();
  check('files dropped on the page go into the workspace', await dropOnThePage(dropping, port));
  await dropping.close();
  const sizing = await browser.newPage();
  check('small windows show the screen at half size and scroll; density changes are followed',
      await smallWindowsAndDensity(sizing, port));
  await sizing.close();
  const showing = await browser.newPage();
  check('?show= plays the sample, every page as norvane-show --export draws it',
      await showFromALink(showing, port, natives['startup'].workspace));
  await showing.close();
  check('two tabs of one workspace: read-only, take-over, every saved file kept',
      await twoTabs(browser, port));
  check('the page loads without a console error', await quietLoad(browser, port));
  check('the page works offline once loaded', await offline(browser));
} finally {
  await browser.close();
  server.close();
  for (const n of Object.values(natives)) rmSync(n.workspace, {recursive: true, force: true});
}
if (failures.length > 0) {
  console.log(`${failures.length} browser test(s) failed`);
  process.exit(1);
}
console.log('every browser test passed');
