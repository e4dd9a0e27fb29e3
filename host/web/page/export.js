// The show's export in a frame of its own: norvane-show --export runs here as
// a program of its own (a module of its own) on the workspace as the
// designer's page last stored it, and the pages go back to that page as PNG
// files. This frame only reads the browser's storage; it never writes it.
//   export.html?file=NAME.prs
'use strict';

(function () {
  const WORKSPACE = '/work';
  const OUT = '/tmp/export';
  const file = new URLSearchParams(location.search).get('file') || '';
  const log = [];

  function answer(status) {
    const pages = [];
    if (typeof FS !== 'undefined' && FS.analyzePath(OUT).exists) {
      for (const name of FS.readdir(OUT).sort()) {
        if (!name.endsWith('.png')) continue;
        // The module's runtime makes files with a mask that lets nobody read them.
        FS.chmod(OUT + '/' + name, 0o644);
        pages.push({name, bytes: FS.readFile(OUT + '/' + name)});
      }
    }
    parent.postMessage({norvaneExport: file, status, pages, log: log.join('\n')}, location.origin);
  }

  window.Module = {
    // The export draws no window; the end of its run is the answer below.
    norvanePage: {encodePng: norvaneEncodePng, present() {}, showPointer() {}, runEnded() {}},
    print: (text) => log.push(text),
    printErr: (text) => log.push(text),
    onRuntimeInitialized: () => {
      FS.mkdir(WORKSPACE);
      FS.mount(FS.filesystems.IDBFS, {}, WORKSPACE);
      FS.syncfs(true, (error) => {
        if (error) {
          log.push('The workspace could not be read: ' + error);
          answer(1);
          return;
        }
        FS.chdir(WORKSPACE);
        let status = 1;
        try {
          status = Module.callMain(['--export', OUT, file]);
        } catch (e) {
          log.push(String(e));
        }
        answer(typeof status === 'number' ? status : 1);
      });
    },
  };
  const module = document.createElement('script');
  module.src = 'norvane-show.js';
  document.body.appendChild(module);
})();
