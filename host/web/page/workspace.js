// The workspace in the browser's storage (IndexedDB through the module's
// file system, at /work): filled with the support files and the sample where
// they are missing, stored while the designer runs; "Upload" (and files
// dropped on the page), "Download" (the presentation open in the designer),
// "Other files…" and "Export pages" beside the canvas; the messages beside it.
'use strict';

const norvaneWorkspace = (function () {
  const WORKSPACE = '/work';
  const UPLOADABLE = /\.(prs|bmp|ico)$/i;
  // Pictures that norvane-import brings in on the desktop; the page has no
  // importer of its own.
  const TO_IMPORT = /\.(png|jpe?g|gif)$/i;
  // The designer's and the desktop's own files, never the user's: screen
  // saves, the file selector's exchange, the recovery copy, the theme and the
  // desktop's font.
  const INTERNAL = /^(TEMP\d*\.BSV|FSELECT\.INI|FSELECT\.DAT|RECOVER\.DAT|SYSTEM\/.*|fonts\/verdana\.fon)$/i;
  const PICTURE = /\.(bmp|ico|png|jpe?g|gif)$/i;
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
      } else if (FS.isFile(mode) && !INTERNAL.test(prefix + name)) {
        out.push(prefix + name);
      }
    }
    return out;
  }

  // Presentations first, then pictures, then the rest, each by name.
  function rank(name) {
    return /\.prs$/i.test(name) ? 0 : PICTURE.test(name) ? 1 : 2;
  }

  // "Other files…": choosing one downloads it.
  const chooser = document.getElementById('download-file');
  function listDownloads() {
    if (typeof FS === 'undefined' || !exists(WORKSPACE)) return;
    const files = workspaceFiles(WORKSPACE, '', [])
        .sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
    chooser.replaceChildren(new Option('Other files…', ''),
        ...files.map((name) => new Option(name, name)));
  }
  chooser.replaceChildren(new Option('Other files…', ''));
  chooser.addEventListener('focus', listDownloads);
  chooser.addEventListener('mousedown', listDownloads);
  chooser.addEventListener('change', () => {
    const name = chooser.value;
    chooser.value = '';
    if (!name || !exists(WORKSPACE + '/' + name)) return;
    download(name);
    say('Downloaded ' + name);
  });

  // The presentation open in the designer, as its title names it
  // ("NAME - Norvane OS Presentations", " *" after NAME for unsaved changes).
  let openName = '';
  let openUnsaved = false;
  function setOpenPresentation(title) {
    const named = /^(.*?)( \*)? - Norvane OS Presentations$/.exec(title);
    openName = named && named[1] !== 'new presentation' ? named[1] : '';
    openUnsaved = Boolean(named && named[2]);
  }
  // Its file in the workspace: the one of that name nearest the top.
  function openPresentationFile() {
    if (!openName || typeof FS === 'undefined' || !exists(WORKSPACE)) return '';
    const lower = openName.toLowerCase();
    const matches = workspaceFiles(WORKSPACE, '', [])
        .filter((f) => f.slice(f.lastIndexOf('/') + 1).toLowerCase() === lower)
        .sort((a, b) => a.split('/').length - b.split('/').length || a.localeCompare(b));
    return matches.length > 0 ? matches[0] : '';
  }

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
    const name = openPresentationFile();
    if (!name) {
      say('No presentation of the workspace is open in the designer: save it first, or choose' +
          ' one under "Other files…"');
      return;
    }
    download(name);
    say('Downloaded ' + name + (openUnsaved ? ' as last saved (the changes since are not in it)' : ''));
  });

  // The show's export of the open presentation: norvane-show --export runs
  // in a hidden frame as a program of its own, on the workspace as stored;
  // its pages come into the workspace (exports/NAME/page-NN.png) and to the
  // user's disk.
  let exportFrame = null;
  document.getElementById('export').addEventListener('click', async () => {
    const name = openPresentationFile();
    if (!name) {
      say('Open or save a presentation in the designer to export its pages');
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

  // Files from the user's disk into the workspace, asking before one replaces
  // a file there.
  async function upload(files) {
    const done = [];
    for (const file of files) {
      const name = file.name;
      if (TO_IMPORT.test(name)) {
        log(name + ' was not uploaded: PNG, JPEG and GIF pictures are brought in with' +
            ' norvane-import on the desktop, which this page does not have; upload the .bmp or' +
            ' .ico it makes');
        continue;
      }
      if (!UPLOADABLE.test(name) || name.includes('/') || name.includes('\\')) {
        log(name + ' was not uploaded: only .prs, .bmp and .ico files go into the workspace');
        continue;
      }
      const path = WORKSPACE + '/' + name;
      if (exists(path) && !confirm('Replace ' + name + ' in the workspace?')) continue;
      FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      done.push(name);
    }
    if (done.length > 0) {
      await persist();
      say('Uploaded ' + done.join(', '));
      listDownloads();
    }
    document.getElementById('screen').focus();
  }

  const picker = document.getElementById('upload-files');
  document.getElementById('upload').addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    const files = [...picker.files];
    picker.value = '';
    await upload(files);
  });

  // Files dropped anywhere on the page are uploaded; nothing else of a drop
  // (a link, text) does anything.
  window.addEventListener('dragover', (e) => {
    e.preventDefault();
    if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy';
  });
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    const files = e.dataTransfer ? [...e.dataTransfer.files] : [];
    if (files.length > 0 && typeof FS !== 'undefined' && exists(WORKSPACE)) upload(files);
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

  return {WORKSPACE, log, say, open, persist, persistWhenIdle, listDownloads, setOpenPresentation};
})();
