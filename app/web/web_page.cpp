/*
 * Wrappers in app::web call JavaScript bodies that keep their shared state in fields of Module.
 * Storage comes first: the mount reads IndexedDB asynchronously and its callback starts the game;
 * later saves copy the in-memory files back. The two audio functions meet in chromaAudioUnlocked,
 * which a gesture sets and unpausing checks.
 */
#include "app/web/web_page.h"

#include <emscripten.h>

// EM_JS keeps the page's code beside its callers; the functions are plain C to the linker.
// Module.SDL2.audioContext is where SDL's emscripten audio keeps its Web Audio context.
// (The bodies are JavaScript, which clang-format would take apart as C++.)
// clang-format off

EM_JS(void, chroma_mount_store, (const char* dir), {
  var path = UTF8ToString(dir);
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    // A failed mount is only reported: the sync below still runs, and its callback starts the
    // game.
    console.warn("chromawalk: no lasting storage, progress stays in this page: " + e);
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn("chromawalk: saved progress could not be read: " + error);
    // Runs after a read error too, so the game then starts without the saved progress.
    _chroma_web_start();
  });
});

EM_JS(void, chroma_persist_store, (), {
  var sync = Module.chromaStoreSync || (Module.chromaStoreSync = {running: false, again: false});
  function run() {
    sync.running = true;
    FS.syncfs(false, function(error) {
      if (error) console.warn("chromawalk: progress could not be saved: " + error);
      // One flag stands for any number of requests: three calls during a sync lead to one more
      // sync, which copies the files as they are by then.
      if (sync.again) {
        sync.again = false;
        run();
      } else {
        sync.running = false;
        // Reached only when no further sync is due, even if the last one failed.
        if (Module.chromaStoreSaved) Module.chromaStoreSaved();
      }
    });
  }
  if (sync.running) sync.again = true;
  else run();
});

EM_JS(void, chroma_unlock_audio_on_first_gesture, (), {
  function resume() {
    // Set even with no context yet or a hidden page, so that chroma_set_audio_paused may resume
    // the sound later.
    Module.chromaAudioUnlocked = true;
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended" && !document.hidden) context.resume();
  }
  ["pointerup", "touchend", "mousedown", "keydown"].forEach(function(type) {
    // Capturing hears the gesture before handlers on the target can stop it.
    document.addEventListener(type, resume, true);
  });
});

EM_JS(void, chroma_set_audio_paused, (int paused), {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (paused) {
    if (context.state === "running") context.suspend();
  } else if (Module.chromaAudioUnlocked && context.state === "suspended") {
    context.resume();
  }
});

EM_JS(void, chroma_first_frame_presented, (), {
  if (typeof performance !== "undefined" && performance.mark)
    performance.mark("chromawalk-first-frame");
  if (Module.chromaFirstFrame) Module.chromaFirstFrame();
});

EM_JS(void, chroma_mark, (const char* name), {
  if (typeof performance !== "undefined" && performance.mark) performance.mark(UTF8ToString(name));
});

EM_JS(void, chroma_publish_status, (const char* line), {
  Module.chromaStatus = UTF8ToString(line);
});

// clang-format on

namespace app::web {

void MountStore(const char* dir) {
  chroma_mount_store(dir);
}
void PersistStore() {
  chroma_persist_store();
}
void UnlockAudioOnFirstGesture() {
  chroma_unlock_audio_on_first_gesture();
}
void SetAudioPaused(bool paused) {
  chroma_set_audio_paused(paused ? 1 : 0);
}
void FirstFramePresented() {
  chroma_first_frame_presented();
}
void Mark(const char* name) {
  chroma_mark(name);
}
void PublishStatus(const char* line) {
  chroma_publish_status(line);
}

}  // namespace app::web
