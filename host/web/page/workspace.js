// The workspace in the browser's storage (IndexedDB through the module's
// file system, at /work): filled with the support files and the sample where
// they are missing, stored while the designer runs; "Upload", "Download" and
// "Export pages" beside the canvas; the messages beside it.
'use strict';

const norvaneWorkspace = (function () {
  const WORKSPACE = '/work';
  const UPLOADABLE = /\.(prs|bmp|ico)$/i;
  // Screen saves are the designer's scratch files, not the user's.
  const NOT_DOWNLOADED = /^TEMP\d*\.BSV$/i;
  const statusLine = document.getElementById('status');
  const logBox = document.getElementById('log');
  let syncing = null;

  function log(text) {
    logBox.textContent += text + '\n';
    logBox.scrollTop = logBox.scrollHeight;
    console.log(text);
  }

  function say(text) {
    statusLine.textContent = text;
  }

  function sync(populate) {
    return new Promise((resolve) => {
      FS.syncfs(populate, (error) => {
        if (error) log('The workspace could not be ' + (populate ? 'read' : 'stored') + ': ' + error);
        resolve();
      });
    });
  }

  // Stores the workspace; a store already under way is followed by one more.
  function persist() {
    const after = syncing || Promise.resolve();
    syncing = after.then(() => sync(false)).then(() => { syncing = null; });
    return syncing;
  }

  function exists(path) {
    return FS.analyzePath(path).exists;
  }

  // The support files and the sample, each only when the workspace lacks it,
  // so nothing of the user's is replaced.
  async function seed() {
    const list = await fetch('share/files.txt').then((r) => r.text());
    for (const line of list.split('\n')) {
      const [source, target] = line.trim().split(/\s+/);
      if (!source || exists(WORKSPACE + '/' + target)) continue;
      const response = await fetch('share/' + source);
      if (!response.ok) {
        log('Missing support file share/' + source);
        continue;
      }
      const bytes = new Uint8Array(await response.arrayBuffer());
      const folder = target.includes('/') ? target.slice(0, target.lastIndexOf('/')) : '';
      if (folder) FS.mkdirTree(WORKSPACE + '/' + folder);
      FS.writeFile(WORKSPACE + '/' + target, bytes);
    }
  }

  function workspaceFiles(folder, prefix, out) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      const mode = FS.stat(path).mode;
      if (FS.isDir(mode)) {
        workspaceFiles(path, prefix + name + '/', out);
      } else if (FS.isFile(mode) && !NOT_DOWNLOADED.test(name)) {
        out.push(prefix + name);
      }
    }
    return out;
  }

  const chooser = document.getElementById('download-file');
  function listDownloads() {
    if (typeof FS === 'undefined' || !exists(WORKSPACE)) return;
    const chosen = chooser.value;
    const files = workspaceFiles(WORKSPACE, '', []).sort((a, b) => a.localeCompare(b));
    chooser.replaceChildren(...files.map((name) => new Option(name, name)));
    if (files.includes(chosen)) chooser.value = chosen;
  }
  chooser.addEventListener('focus', listDownloads);
  chooser.addEventListener('mousedown', listDownloads);

  function download(name) {
    const bytes = FS.readFile(WORKSPACE + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name.slice(name.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  document.getElementById('download').addEventListener('click', () => {
    listDownloads();
    const name = chooser.value;
    if (!name) return;
    download(name);
    say('Downloaded ' + name);
  });

  // The show's export of the chosen presentation: norvane-show --export runs
  // in a hidden frame as a program of its own, on the workspace as stored;
  // its pages come into the workspace (exports/NAME/page-NN.png) and to the
  // user's disk.
  let exportFrame = null;
  document.getElementById('export').addEventListener('click', async () => {
    listDownloads();
    const name = chooser.value;
    if (!/\.prs$/i.test(name)) {
      say('Choose a presentation (.prs) in the list to export its pages');
      return;
    }
    if (exportFrame !== null) return;
    say('Exporting ' + name + '...');
    await persist();
    exportFrame = document.createElement('iframe');
    exportFrame.hidden = true;
    exportFrame.src = 'export.html?file=' + encodeURIComponent(name);
    document.body.appendChild(exportFrame);
  });
  window.addEventListener('message', async (e) => {
    if (e.origin !== location.origin || !e.data || typeof e.data.norvaneExport !== 'string') return;
    exportFrame.remove();
    exportFrame = null;
    const {norvaneExport: name, status, pages} = e.data;
    if (e.data.log) log(e.data.log);
    if (status !== 0 || pages.length === 0) {
      say(name + ' could not be exported (see the messages below)');
      return;
    }
    const folder = 'exports/' + name.replace(/\.prs$/i, '');
    FS.mkdirTree(WORKSPACE + '/' + folder);
    for (const page of pages) {
      FS.writeFile(WORKSPACE + '/' + folder + '/' + page.name, page.bytes);
      download(folder + '/' + page.name);
    }
    await persist();
    listDownloads();
    say('Exported ' + pages.length + ' page(s) of ' + name + ' to ' + folder);
  });

  const picker = document.getElementById('upload-files');
  document.getElementById('upload').addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    const done = [];
    for (const file of picker.files) {
      const name = file.name;
      if (!UPLOADABLE.test(name) || name.includes('/') || name.includes('\\')) {
        log(name + ' was not uploaded: only .prs, .bmp and .ico files go into the workspace');
        continue;
      }
      const path = WORKSPACE + '/' + name;
      if (exists(path) && !confirm('Replace ' + name + ' in the workspace?')) continue;
      FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      done.push(name);
    }
    picker.value = '';
    if (done.length > 0) {
      await persist();
      say('Uploaded ' + done.join(', '));
      listDownloads();
    }
    document.getElementById('screen').focus();
  });

  // Mounts the stored workspace and fills in what it lacks.
  async function open() {
    FS.mkdir(WORKSPACE);
    FS.mount(FS.filesystems.IDBFS, {}, WORKSPACE);
    await sync(true);
    await seed();
    await persist();
  }

  function persistWhenIdle() {
    if (syncing === null) persist();
  }

  return {WORKSPACE, log, say, open, persist, persistWhenIdle, listDownloads};
})();
