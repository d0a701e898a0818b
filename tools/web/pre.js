// The page's side of the game, run before the module starts: the command line from the URL,
// the data directory kept in IndexedDB, one game per browser profile, the loading screen, and the
// log routed to the console by level.
(function () {
  'use strict';
  var overlay = document.getElementById('overlay');
  var message = document.getElementById('message');
  var fill = document.getElementById('fill');
  var notice = document.getElementById('notice');
  var fullscreenButton = document.getElementById('fullscreen');
  var DATA = '/data';
  // The painted sprites and synthesised sounds the game keeps between runs (a second visit then
  // skips most of the loading), kept in IndexedDB beside the progress.
  var CACHE = '/cache';
  var started = false;

  function showMessage(text) {
    overlay.classList.remove('hidden');
    message.textContent = text;
    fill.parentNode.style.display = 'none';
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.classList.remove('gone');
    setTimeout(function () { notice.classList.add('gone'); }, 6000);
  }

  // The URL's options are the command line's: ?autoplay=3&seed=1&ads=fill=0.5&language=ru&dev=1.
  var params = new URLSearchParams(location.search);
  var width = Math.max(64, Math.round(window.innerWidth)), height = Math.max(64, Math.round(window.innerHeight));
  var args = ['--data-dir', DATA, '--assets', '/assets', '--gles', '--window', width + 'x' + height];
  var named = { autoplay: '--autoplay', seed: '--seed', ads: '--ads', language: '--language', frames: '--frames' };
  Object.keys(named).forEach(function (key) {
    if (params.has(key)) args.push(named[key], params.get(key));
  });
  if (params.has('dev') && params.get('dev') !== '0') args.push('--dev');
  Module.arguments = args;

  // The game's log lines start with their level; anything else on stderr is a start-up error
  // (a bad option), which the page shows instead of a loading screen that never ends.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    if (/^\[(info|debug)\]/.test(text)) console.log(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else {
      console.error(text);
      if (!/^\[error\]/.test(text)) showMessage(text);
    }
  };

  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
  };
  Module.onRuntimeInitialized = function () {
    started = true;
    overlay.classList.add('hidden');
    if (document.fullscreenEnabled) fullscreenButton.classList.remove('hidden');
  };
  Module.onGameExit = function (code) {
    showMessage(code === 0 ? 'The game has ended. Reload the page to play again.'
                           : 'The game stopped (exit code ' + code + '); the console says why.');
  };
  Module.onAbort = function () { showMessage('The game stopped on an error; the console says why.'); };

  // The browser lets a page go fullscreen only inside a press: the button does it at once.
  fullscreenButton.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(function () {});
    Module.canvas.focus();
  });

  function hasWebGL2() {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  }

  // One game per browser profile: two tabs would each overwrite the other's progress. The lock is
  // held until the page goes away; a second tab gets none and writes nothing.
  function holdProfileLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request('ricochet-game', { ifAvailable: true }, function (lock) {
        resolve(!!lock);
        return lock ? new Promise(function () {}) : undefined;
      }).catch(function () { resolve(true); });
    });
  }

  // The data directory lives in IndexedDB: loaded before the game starts, saved within a quarter
  // second of a change to the progress, and when the page is hidden or closed.
  var persistent = false, syncing = false, again = false, lastStamp = '';
  function progressStamp() {
    var files = ['prefs.sqlite3', 'prefs.sqlite3-wal', 'prefs.sqlite3-journal'].map(function (n) { return DATA + '/' + n; });
    try {
      FS.readdir(CACHE + '/ricochet').forEach(function (n) { if (n[0] !== '.') files.push(CACHE + '/ricochet/' + n); });
    } catch (e) { /* nothing cached yet */ }
    var stamp = '';
    files.forEach(function (path) {
      try {
        var s = FS.stat(path);
        stamp += path + ':' + s.size + ':' + s.mtime.getTime() + ';';
      } catch (e) { /* not there */ }
    });
    return stamp;
  }
  function save() {
    if (!persistent) return;
    if (syncing) { again = true; return; }
    syncing = true;
    lastStamp = progressStamp();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('[error] WEB: progress could not be saved in this browser: ' + err);
      if (again) { again = false; save(); }
    });
  }
  function watchProgress() {
    setInterval(function () { if (started && progressStamp() !== lastStamp) save(); }, 250);
    document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') save(); });
    window.addEventListener('pagehide', save);
  }
  function mountData() {
    FS.mkdir(DATA);
    FS.mkdir(CACHE);
    ENV.XDG_CACHE_HOME = CACHE;
    return new Promise(function (resolve) {
      var refused = function (why) {
        [DATA, CACHE].forEach(function (dir) {
          try { FS.unmount(dir); } catch (e) { /* never mounted */ }
        });
        console.info('WEB: no storage in this browser (' + why + '); progress will not be kept');
        showNotice('This browser keeps no data for this page: progress will not be kept.');
        resolve();
      };
      if (!window.indexedDB) return refused('no IndexedDB');
      try {
        FS.mount(IDBFS, {}, DATA);
        FS.mount(IDBFS, {}, CACHE);
      } catch (e) { return refused(e); }
      FS.syncfs(true, function (err) {
        if (err) return refused(err);
        persistent = true;
        lastStamp = progressStamp();
        watchProgress();
        resolve();
      });
    });
  }

  // Pushed, not assigned: the data package's loader waits in the same list.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('ricochet-page');
    if (!hasWebGL2()) {
      showMessage('Ricochet needs WebGL 2, which this browser does not offer or has turned off. ' +
                  'Any current desktop or phone browser plays it.');
      return;
    }
    holdProfileLock().then(function (held) {
      if (!held) {
        showMessage('Ricochet is already open in another tab or window of this browser. ' +
                    'Play it there, or close it and reload this page.');
        return;
      }
      return mountData().then(function () { removeRunDependency('ricochet-page'); });
    });
  });
})();
