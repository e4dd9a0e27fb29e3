// The workspace in the browser's storage (IndexedDB, read through the
// module's file system at /work): filled with the support files and the
// sample where they are missing, stored file by file while the designer runs;
// one tab holds it, a second one takes it over or is read-only; "Upload" (and files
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
  // What a tab that does not hold the workspace never stores: the designer's
  // own files of its run.
  const OWN = /^(TEMP\d*\.BSV|FSELECT\.INI|FSELECT\.DAT|RECOVER\.DAT)$/i;
  // The store in the layout of the module's IDBFS (one record per file or
  // folder, keyed by its path), so that what it stored before is read.
  const DB_VERSION = 21;
  const DB_STORE = 'FILE_DATA';
  // One tab holds the workspace (a Web Lock); the others hear of a take-over
  // on a channel of the same name.
  const LOCK = 'norvane-workspace';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
  let releaseLock = null;
  let readOnly = false;
  let note = '';  // what the status line says of this tab's hold on the workspace
  // Path -> modification time of each file and folder as this tab last read
  // it from the store or stored it.
  let known = new Map();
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

  function localEntries() {
    const entries = new Map();
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries.set(path, stat);
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          entries.set(path, stat);
        }
      }
    };
    walk(WORKSPACE);
    return entries;
  }

  function openStore() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(WORKSPACE, DB_VERSION);
      request.onupgradeneeded = () => {
        request.result.createObjectStore(DB_STORE).createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // Reads the stored workspace into the module's files (in memory), record
  // by record. The module's files are never tied to the store itself: a
  // flush of a saved file would then store the whole workspace, deleting
  // what another tab stored.
  async function readStore() {
    let records = [];
    try {
      const db = await openStore();
      records = await new Promise((resolve, reject) => {
        const found = [];
        const cursor = db.transaction([DB_STORE]).objectStore(DB_STORE).openCursor();
        cursor.onsuccess = () => {
          if (!cursor.result) {
            resolve(found);
            return;
          }
          found.push([cursor.result.key, cursor.result.value]);
          cursor.result.continue();
        };
        cursor.onerror = () => reject(cursor.error);
      });
      db.close();
    } catch (error) {
      log('The workspace could not be read: ' + error);
    }
    // A folder's path is shorter than those of what it holds.
    records.sort((a, b) => String(a[0]).length - String(b[0]).length);
    for (const [path, record] of records) {
      if (typeof path !== 'string' || !path.startsWith(WORKSPACE + '/') || !record) continue;
      try {
        if (FS.isDir(record.mode)) {
          FS.mkdirTree(path);
        } else if (FS.isFile(record.mode)) {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, record.contents);
        } else {
          continue;
        }
        FS.chmod(path, record.mode);
        FS.utime(path, record.timestamp, record.timestamp);
      } catch (error) {
        log('The stored ' + path.slice(WORKSPACE.length + 1) + ' could not be read: ' + error);
      }
    }
  }

  // Writes each file this tab changed and deletes each one it removed, one
  // record at a time: what another tab stored meanwhile stays. A tab that
  // does not hold the workspace stores the user's files it saves, never the
  // designer's own files, and deletes nothing.
  async function store() {
    const local = localEntries();
    const db = await openStore();
    const transaction = db.transaction([DB_STORE], 'readwrite');
    const records = transaction.objectStore(DB_STORE);
    const written = [];
    for (const [path, stat] of local) {
      const time = stat.mtime.getTime();
      if (known.get(path) === time) continue;
      if (readOnly && OWN.test(path.slice(WORKSPACE.length + 1))) continue;
      const record = {timestamp: stat.mtime, mode: stat.mode};
      if (FS.isFile(stat.mode)) record.contents = FS.readFile(path);
      records.put(record, path);
      written.push([path, time]);
    }
    const removed = readOnly ? [] : [...known.keys()].filter((path) => !local.has(path));
    for (const path of removed) records.delete(path);
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = transaction.onabort = () => reject(transaction.error);
    });
    db.close();
    for (const [path, time] of written) known.set(path, time);
    for (const path of removed) known.delete(path);
  }

  // Stores the workspace; a store already under way is followed by one more.
  function persist() {
    const after = syncing || Promise.resolve();
    syncing = after.then(() => store().catch((error) => {
      log('The workspace could not be stored: ' + error);
    })).then(() => { syncing = null; });
    return syncing;
  }

  // The workspace's lock: true once held; `wait` false gives up at once when
  // another tab holds it.
  function holdLock(wait) {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, wait ? {} : {ifAvailable: true}, (lock) => {
        if (lock === null) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => { releaseLock = release; });
      });
    });
  }

  function markAccess() {
    document.documentElement.dataset.workspace = readOnly ? 'read-only' : 'held';
  }

  // "This workspace is open in another tab": "Take over" or "Read only".
  function ask() {
    return new Promise((resolve) => {
      const box = document.createElement('div');
      box.id = 'other-tab';
      box.setAttribute('role', 'alertdialog');
      box.append('This workspace is open in another tab ');
      for (const [caption, answer] of [['Take over', 'take'], ['Read only', 'read']]) {
        const button = document.createElement('button');
        button.textContent = caption;
        button.id = 'other-tab-' + answer;
        button.addEventListener('click', () => {
          box.remove();
          resolve(answer);
        });
        box.append(button, ' ');
      }
      document.getElementById('bar').after(box);
    });
  }

  // Before the workspace is read: this tab holds it, takes it over from the
  // tab that holds it (which stores what it has, its recovery copy too, and
  // becomes read-only), or is read-only.
  async function claim() {
    if (await holdLock(false)) return;
    const answer = await ask();
    if (answer === 'read') {
      readOnly = true;
      note = 'This workspace is open in another tab: this tab is read-only (presentations saved ' +
          'here are kept; its recovery copy is not)';
      say(note);
      return;
    }
    say('Taking the workspace over from the other tab...');
    if (channel !== null) channel.postMessage({takeOver: true});
    await holdLock(true);
    say('');
  }

  if (channel !== null) {
    channel.onmessage = async (e) => {
      if (!e.data || !e.data.takeOver || releaseLock === null) return;
      await persist();
      readOnly = true;
      markAccess();
      const release = releaseLock;
      releaseLock = null;
      release();
      note = 'Another tab took this workspace over: this tab is read-only now (presentations ' +
          'saved here are still kept)';
      say(note);
    };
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

  // Mounts the stored workspace and fills in what it lacks. The designer
  // claims it first; the show only reads it and takes no lock.
  async function open(designer) {
    if (designer) {
      await claim();
    } else {
      readOnly = true;
    }
    markAccess();
    FS.mkdir(WORKSPACE);
    await readStore();
    known = new Map([...localEntries()].map(([path, stat]) => [path, stat.mtime.getTime()]));
    // The holder's recovery copy is not this tab's to offer.
    if (readOnly && exists(WORKSPACE + '/RECOVER.DAT')) FS.unlink(WORKSPACE + '/RECOVER.DAT');
    await seed();
    await persist();
  }

  function persistWhenIdle() {
    if (syncing === null) persist();
  }

  return {WORKSPACE, log, say, open, note: () => note, persist, persistWhenIdle, listDownloads, setOpenPresentation};
})();
