// The page around the machine's module: the canvas (the 640x480 screen at
// whole-number scale, or in steps of a half below 1), the mouse, touch and
// keyboard queued for the module, the tone through Web Audio; the workspace is
// workspace.js's. `?events=NAME` runs the designer headless with the input
// script NAME served beside the page, and when the run ends the title becomes
// "norvane: done". `?show=URL-OR-NAME` plays a presentation full-page with the
// show's module (show.js). `?scale=N` fixes the scale.
'use strict';

(function () {
  const {WORKSPACE, log, say} = norvaneWorkspace;
  const SCRIPTS = '/tmp/events';
  const WIDTH = 640;
  const HEIGHT = 480;

  const params = new URLSearchParams(location.search);
  const eventsName = params.get('events');
  const headless = eventsName !== null;
  const showName = headless ? null : params.get('show');
  const showing = showName !== null;
  const pageTitle = document.title;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const image = context.createImageData(WIDTH, HEIGHT);

  let fixedScale = 0;
  let scale = 1;
  let pointerShown = false;
  let leftDown = false;
  let running = false;
  let audio = null;
  let toneEnd = 0;
  let hostTitle = '';
  const queue = [];  // mouse records: kind, x, y, down (see host/web/window_web.cpp)
  const keys = [];   // keys: code, scan

  // The pointer's shape: 'o' white outline, 'x' black body, hot spot top left.
  const POINTER = [
    'o          ', 'oo         ', 'oxo        ', 'oxxo       ', 'oxxxo      ', 'oxxxxo     ',
    'oxxxxxo    ', 'oxxxxxxo   ', 'oxxxxxxxo  ', 'oxxxxxxxxo ', 'oxxxxxxxxxo', 'oxxxxxoooo ',
    'oxxoxxo    ', 'oxo oxxo   ', 'oo  oxxo   ', 'o    oxxo  ', '     oxxo  ', '      oo   ',
  ];
  let pointerCursor = 'default';

  // The pointer as a cursor at the screen's size in CSS pixels (a cursor's
  // picture is laid out in those).
  function makePointerCursor() {
    const size = Math.max(1, Math.round(scale / (window.devicePixelRatio || 1)));
    const shape = document.createElement('canvas');
    shape.width = 11 * size;
    shape.height = POINTER.length * size;
    const c = shape.getContext('2d');
    POINTER.forEach((row, y) => {
      for (let x = 0; x < row.length; x++) {
        if (row[x] === ' ') continue;
        c.fillStyle = row[x] === 'o' ? '#fff' : '#000';
        c.fillRect(x * size, y * size, size, size);
      }
    });
    pointerCursor = 'url(' + shape.toDataURL('image/png') + ') 0 0, default';
  }

  // A whole number of the display's own pixels to each pixel of the screen,
  // whatever the browser's zoom or the display's density; where not even one
  // fits, the largest half step that does, down to a half (the stage scrolls
  // to whatever does not fit then).
  function fit() {
    const stage = document.getElementById('stage');
    const density = window.devicePixelRatio || 1;
    const fitting = Math.min(stage.clientWidth * density / WIDTH,
                             stage.clientHeight * density / HEIGHT);
    const steps = fitting >= 1 ? Math.floor(fitting) : Math.max(0.5, Math.floor(fitting * 2) / 2);
    scale = fixedScale > 0 ? fixedScale : steps;
    canvas.style.width = WIDTH * scale / density + 'px';
    canvas.style.height = HEIGHT * scale / density + 'px';
    makePointerCursor();
    canvas.style.cursor = pointerShown ? pointerCursor : 'none';
  }
  window.addEventListener('resize', fit);
  // A change of the display's density (the window moved to another monitor)
  // is followed as a resize is.
  function followDensity() {
    const density = window.devicePixelRatio || 1;
    matchMedia(`(resolution: ${density}dppx)`).addEventListener('change', () => {
      fit();
      followDensity();
    }, {once: true});
  }
  followDensity();

  // "Click the screen to type" while the keys go elsewhere.
  const focusHint = document.getElementById('focus-hint');
  function showFocusHint() {
    focusHint.hidden = !running || headless || showing || document.activeElement === canvas;
  }
  canvas.addEventListener('focus', showFocusHint);
  canvas.addEventListener('blur', showFocusHint);

  // ---- input

  // The module waiting for input (host/web/window_web.cpp) wakes at the
  // first that comes.
  let wake = null;
  function woken() {
    if (wake !== null) wake();
  }

  function push(kind, a, b, c) {
    if (!running || headless) return;
    queue.push([kind, a, b, c]);
    woken();
  }

  function screenPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((clientX - r.left) * WIDTH / r.width),
            Math.floor((clientY - r.top) * HEIGHT / r.height)];
  }

  function startAudio() {
    if (audio === null && window.AudioContext) audio = new AudioContext();
    if (audio !== null && audio.state === 'suspended') audio.resume();
  }

  canvas.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    canvas.focus();
    startAudio();
    leftDown = true;
    push(2, ...screenPoint(e.clientX, e.clientY), 1);
  });
  window.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !leftDown) return;
    leftDown = false;
    push(2, ...screenPoint(e.clientX, e.clientY), 0);
  });
  window.addEventListener('mousemove', (e) => {
    if (e.target === canvas || leftDown) push(1, ...screenPoint(e.clientX, e.clientY), 0);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  function touchAt(e) {
    const t = e.changedTouches[0];
    return screenPoint(t.clientX, t.clientY);
  }
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    canvas.focus();
    startAudio();
    const at = touchAt(e);
    push(1, ...at, 0);
    push(2, ...at, 1);
  }, {passive: false});
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    push(1, ...touchAt(e), 0);
  }, {passive: false});
  for (const name of ['touchend', 'touchcancel']) {
    canvas.addEventListener(name, (e) => {
      e.preventDefault();
      push(2, ...touchAt(e), 0);
    }, {passive: false});
  }

  // Keys without a character: 0 and the PC keyboard's scan code.
  const SCAN = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  };
  const CONTROL = {Backspace: 8, Tab: 9, Enter: 13, Escape: 27};

  canvas.addEventListener('keydown', (e) => {
    startAudio();
    let code = -1;
    let scan = 0;
    if (e.key === 'Tab' && e.shiftKey) {
      code = 0;
      scan = 15;  // Shift+Tab
    } else if (e.key in SCAN) {
      code = 0;
      scan = SCAN[e.key];
      // The arrows held with Shift have the top bit set.
      if (e.shiftKey && e.key.startsWith('Arrow')) scan |= 0x80;
    } else if (e.key in CONTROL) {
      code = CONTROL[e.key];
    } else if (e.ctrlKey && !e.altKey && /^[a-z]$/i.test(e.key)) {
      code = e.key.toLowerCase().charCodeAt(0) - 96;  // Ctrl+A..Ctrl+Z: 1..26
    } else if (!e.ctrlKey && !e.metaKey && e.key.length === 1) {
      const c = e.key.charCodeAt(0);
      if ((c >= 32 && c < 127) || (c >= 0xa0 && c <= 0xff)) code = c;
    }
    if (code < 0) return;
    e.preventDefault();
    if (!running || headless) return;
    keys.push([code, scan]);
    woken();
  });

  window.addEventListener('pagehide', () => { if (running) norvaneWorkspace.persist(); });
  // Leaving the page ends the designer: the browser asks first while the
  // designer's title marks unsaved changes.
  window.addEventListener('beforeunload', (e) => {
    if (running && !headless && hostTitle.includes(' * ')) e.preventDefault();
  });

  // ---- what the module calls (host/web/ and machine/web/)

  const page = {
    open(scaleOption) {
      fixedScale = scaleOption;
      fit();
    },
    peekInput(record) {
      if (queue.length === 0) return 0;
      record.set(queue[0]);
      return 1;
    },
    takeInput() {
      queue.shift();
    },
    waitForInput(ms) {
      return new Promise((resolve) => {
        const timer = setTimeout(() => wake(), ms);
        wake = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
      });
    },
    keysWaiting() {
      return keys.length > 0 ? 1 : 0;
    },
    takeKey(record) {
      if (keys.length === 0) return 0;
      record.set(keys.shift());
      return 1;
    },
    present(pixels) {
      image.data.set(pixels);
      context.putImageData(image, 0, 0);
    },
    showPointer(visible) {
      pointerShown = visible !== 0;
      canvas.style.cursor = pointerShown ? pointerCursor : 'none';
    },
    playTone(frequency, seconds) {
      if (audio === null || audio.state !== 'running') return;
      const start = Math.max(audio.currentTime, toneEnd);
      if (start - audio.currentTime > 10) return;  // no more than ten seconds waiting
      toneEnd = start + seconds;
      if (!(frequency > 0 && frequency * 2 <= audio.sampleRate)) return;  // a rest
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = frequency;
      volume.gain.value = 0.08;
      tone.connect(volume).connect(audio.destination);
      tone.start(start);
      tone.stop(toneEnd);
    },
    encodePng: norvaneEncodePng,
    // The designer's name for its window: the file, and a mark for unsaved changes.
    setTitle(title) {
      hostTitle = title;
      document.title = title;
      norvaneWorkspace.setOpenPresentation(title);
    },
    runEnded(status) {
      running = false;
      document.documentElement.dataset.running = 'no';
      document.documentElement.dataset.exitStatus = String(status);
      queue.length = 0;
      keys.length = 0;
      showFocusHint();
      document.body.classList.remove('show');
      say('The ' + (showing ? 'show' : 'designer') + ' has ended' +
          (status !== 0 ? ' (exit status ' + status + ')' : '') +
          '. Reload the page to start it again.');
      norvaneWorkspace.persist().then(() => {
        norvaneWorkspace.listDownloads();
        // Input scripts' runs mark their end for those who wait for it.
        document.title = headless ? 'norvane: done' : pageTitle;
      });
    },
  };

  async function start() {
    await norvaneWorkspace.open(!showing);
    let folder = WORKSPACE;
    const args = [];
    const scaleParam = params.get('scale');
    if (scaleParam !== null) args.push('--scale', scaleParam);
    if (headless) {
      const response = await fetch(eventsName);
      if (!response.ok) {
        log('The input script ' + eventsName + ' could not be read: ' + response.status);
        page.runEnded(2);
        return;
      }
      const path = SCRIPTS + '/' + eventsName.slice(eventsName.lastIndexOf('/') + 1);
      FS.mkdirTree(SCRIPTS);
      FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
      args.push('--headless', '--events', path);
    }
    if (showing) {
      const played = await norvaneShow.prepare(showName, WORKSPACE);
      if (played.problem) {
        log('The presentation ' + played.problem);
        page.runEnded(1);
        return;
      }
      folder = played.folder;
      args.push(played.file);
    }
    FS.chdir(folder);
    norvaneWorkspace.listDownloads();
    fit();
    running = true;
    document.documentElement.dataset.running = 'yes';
    say(headless ? 'Running ' + eventsName : norvaneWorkspace.note());
    canvas.focus();
    showFocusHint();
    // Saved presentations reach the browser's storage within a second or so.
    if (!headless) setInterval(() => { if (running) norvaneWorkspace.persistWhenIdle(); }, 1000);
    Module.callMain(args);
  }

  window.Module = {
    norvanePage: page,
    print: log,
    printErr: log,
    onRuntimeInitialized: () => {
      start().catch((error) => {
        log('The page could not start: ' + error);
        document.title = 'norvane: done';
      });
    },
  };
  if (showing) document.body.classList.add('show');
  const module = document.createElement('script');
  module.src = showing ? 'norvane-show.js' : 'norvane-designer.js';
  document.body.appendChild(module);

  // Kept for use without a network (sw.js).
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      log('The page cannot be kept for use offline: ' + error);
    });
  }
})();
