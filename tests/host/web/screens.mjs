// What the browser tests compare: the native headless run and its screenshot,
// the canvas's pixels and the workspace's files read back from the page, and
// where two screens differ; the page served on a free port and opened for a
// person.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join} from 'node:path';

export const WIDTH = 640;
export const HEIGHT = 480;

const MIME = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.txt': 'text/plain', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

export function serve(folder) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': MIME[extname(file)] || 'application/octet-stream'});
    response.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

export function pngRgb(file) {
  return execFileSync('convert', [file, '-depth', '8', 'rgb:-'], {maxBuffer: 1 << 24});
}

// The native run in a fresh workspace made by the norvane command: the exit
// status, the screenshot's RGB pixels, and the workspace.
export function runNative(nativeBin, script) {
  const workspace = mkdtempSync(join(tmpdir(), 'norvane-web-native-'));
  const shot = join(workspace, 'end-screen.png');
  let status = 0;
  try {
    execFileSync(join(nativeBin, 'norvane'),
        [workspace, '--headless', '--events', script, '--screenshot', shot], {stdio: 'pipe'});
  } catch (error) {
    if (error.status === null) throw error;
    status = error.status;
  }
  // ImageMagick reads the PNG back into bare RGB bytes.
  return {status, rgb: pngRgb(shot), workspace};
}

const CANVAS_RGB = `(() => {
  const data = document.getElementById('screen').getContext('2d')
      .getImageData(0, 0, ${WIDTH}, ${HEIGHT}).data;
  const rgb = new Uint8Array(${WIDTH * HEIGHT * 3});
  for (let i = 0, j = 0; i < data.length; i += 4) {
    rgb[j++] = data[i]; rgb[j++] = data[i + 1]; rgb[j++] = data[i + 2];
  }
  let text = '';
  for (let i = 0; i < rgb.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
  }
  return btoa(text);
})()`;

export async function canvasRgb(page) {
  return Buffer.from(await page.evaluate(CANVAS_RGB), 'base64');
}

// The canvas as a PNG beside the page's test scripts (in SITE/tests), to look at after a failure.
export async function keepCanvas(site, page, name) {
  const url = await page.evaluate(`document.getElementById('screen').toDataURL('image/png')`);
  const file = join(site, 'tests', name + '.browser.png');
  writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
  console.log(`     the browser's screen: ${file}`);
}

export async function workspaceFile(page, name) {
  const text = await page.evaluate(`(() => {
    if (!FS.analyzePath('/work/${name}').exists) return null;
    const bytes = FS.readFile('/work/${name}');
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  })()`);
  return text === null ? null : Buffer.from(text, 'base64');
}

// Where two screens differ: the count of pixels and the first one.
export function difference(a, b) {
  let count = 0;
  let first = null;
  for (let i = 0; i < WIDTH * HEIGHT; i++) {
    const at = i * 3;
    if (a[at] !== b[at] || a[at + 1] !== b[at + 1] || a[at + 2] !== b[at + 2]) {
      if (first === null) first = `(${i % WIDTH}, ${Math.floor(i / WIDTH)})`;
      count++;
    }
  }
  return count === 0 ? null : `${count} pixels differ, the first at ${first}`;
}

// Where a screen pixel's centre lies on the page, at the canvas's scale and
// where the canvas is now.
export async function screenMapping(page) {
  const [left, top, scale] = await page.evaluate(`(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return [r.left, r.top, r.width / ${WIDTH}];
  })()`);
  return (x, y) => ({x: left + (x + 0.5) * scale, y: top + (y + 0.5) * scale});
}

// The page opened for a person (no input script), and its screenMapping.
export async function openForAPerson(page, port) {
  await page.navigate(`http://127.0.0.1:${port}/`);
  await page.waitFor(`document.documentElement.dataset.running === 'yes'`);
  return screenMapping(page);
}

// Waits (ten seconds unless told) for the canvas to show the screen; what
// still differs then, or null.
export async function screenComesOut(page, rgb, waitMs = 10000) {
  let screen = null;
  for (const until = Date.now() + waitMs; Date.now() < until;) {
    screen = difference(await canvasRgb(page), rgb);
    if (!screen) break;
    await new Promise((r) => setTimeout(r, 150));
  }
  return screen;
}
