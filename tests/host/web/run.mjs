// The designer in a real browser against the native headless run: each input
// script of scripts/ runs in the page (?events=) in headless Chromium and
// natively (norvane-designer --headless --events ... --screenshot), and the
// canvas's pixels, read back from the page, must equal the native screenshot
// pixel for pixel; files the script saves must equal the native ones byte for
// byte. Then the workspace is kept in the browser's storage across a reload,
// and real mouse and key events reach the designer.
//
//   node tests/host/web/run.mjs [SITE] [NATIVE_BIN]   (defaults: build-web/site build/bin)
import {execFileSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync,
  writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {Browser} from './cdp.mjs';
import {canvasRgb, difference, keepCanvas, openForAPerson, pngRgb, runNative,
  screenComesOut, serve, workspaceFile} from './screens.mjs';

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

// A person at the page: real mouse and key events through the protocol, at
// the canvas's scale, doing what scripts/text.txt does (the name typed into
// the file selector, which draws in the same page). The screen and the saved
// file must come out as the native run of that script left them.
async function personAtThePage(page, port, native) {
  const point = await openForAPerson(page, port);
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

// The show's export from the page ("Export pages" on the sample) against
// norvane-show --export natively: the same pages, pixel for pixel, in the
// workspace and downloaded to the disk.
async function exportFromThePage(page, port, workspace) {
  const downloads = mkdtempSync(join(tmpdir(), 'norvane-web-downloads-'));
  try {
    await page.browser.send('Browser.setDownloadBehavior',
        {behavior: 'allow', downloadPath: downloads, browserContextId: page.contextId});
    await page.navigate(`http://127.0.0.1:${port}/`);
    await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
    await page.evaluate(`(() => {
      const chooser = document.getElementById('download-file');
      chooser.dispatchEvent(new Event('focus'));
      chooser.value = 'sample.prs';
      document.getElementById('export').click();
    })()`);
    const status = await page.waitFor(`(() => {
      const text = document.getElementById('status').textContent;
      return (text.startsWith('Exported') || text.includes('could not')) && text;
    })()`);
    const native = join(workspace, 'native-export');
    execFileSync(join(nativeBin, 'norvane-show'), ['--export', native, 'sample.prs'],
        {cwd: workspace, stdio: 'pipe'});
    const expected = readdirSync(native).filter((f) => f.endsWith('.png')).sort();
    if (expected.length === 0) return 'the native export made no pages';
    const problems = [];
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
  check('the show\'s pages exported from the page equal the native export',
      await exportFromThePage(exporting, port, natives['startup'].workspace));
  await exporting.close();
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
