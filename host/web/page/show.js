// ?show=URL-OR-NAME: the presentation a link names, played full-page by the
// show's module. A name without a folder that the workspace holds is played
// from the workspace; anything else is fetched from the server, relative to
// the page, into a folder of its own, with the fonts and pictures its script
// names, fetched from beside it (the show finds them relative to the
// presentation's folder, a backslash separating folders, in any letter case).
'use strict';

const norvaneShow = (function () {
  const SERVED = '/show';
  // The records that name a file, in the quoted string field of the value
  // record after the keyword line (which holds nothing but the keyword): a
  // font's first field, a bitmap's and an icon's third. A value record may
  // hold one field a line.
  const NAMES_A_FILE = /^(fopen|bitmap|icon)$/i;
  const FIELDS_BEFORE_THE_NAME = 3;

  function namedFiles(script) {
    const lines = script.split(/\r?\n/);
    const files = [];
    for (let i = 0; i + 1 < lines.length; i++) {
      if (!NAMES_A_FILE.test(lines[i])) continue;
      const record = lines.slice(i + 1, i + 2 + FIELDS_BEFORE_THE_NAME).join('\n');
      const quoted = /"([^"]*)"/.exec(record);
      const name = quoted ? quoted[1].trim() : '';
      if (name && !files.includes(name)) files.push(name);
    }
    return files;
  }

  function write(path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
  }

  // Where the show runs and the file it plays: {folder, file}, or a reason.
  async function prepare(name, workspace) {
    if (!/[/:\\]/.test(name) && FS.analyzePath(workspace + '/' + name).exists) {
      return {folder: workspace, file: name};
    }
    const url = new URL(name, location.href);
    const response = await fetch(url);
    if (!response.ok) return {problem: name + ' could not be read: ' + response.status};
    const bytes = new Uint8Array(await response.arrayBuffer());
    const file = decodeURIComponent(url.pathname.slice(url.pathname.lastIndexOf('/') + 1));
    write(SERVED + '/' + file, bytes);
    const script = new TextDecoder('latin1').decode(bytes);
    for (const named of namedFiles(script)) {
      const parts = named.split(/[\\/]/).filter((p) => p && p !== '.' && p !== '..');
      if (parts.length === 0) continue;
      const beside = await fetch(new URL(parts.map(encodeURIComponent).join('/'), url));
      if (beside.ok) write(SERVED + '/' + parts.join('/'), new Uint8Array(await beside.arrayBuffer()));
    }
    // The desktop's own font, for texts whose font is missing.
    const desktopFont = workspace + '/fonts/verdana.fon';
    if (!FS.analyzePath(SERVED + '/fonts/verdana.fon').exists &&
        FS.analyzePath(desktopFont).exists) {
      write(SERVED + '/fonts/verdana.fon', FS.readFile(desktopFont));
    }
    return {folder: SERVED, file};
  }

  return {prepare};
})();
