#pragma once

// What the browser build asks of its page (JavaScript, in web_page.cpp).
namespace app::web {

// Mounts the lasting storage (IndexedDB) at `dir` and reads what it holds into it; then
// calls chroma_web_start(). The game is built only after that, so the store it opens
// sees the saved progress.
void MountStore(const char* dir);
// Writes the files under the mounted folder back to IndexedDB. A write asked for while
// one runs follows it, so the last commit always lands.
void PersistStore();
// Resumes the sound on the page's first touch, click or key (browsers start a page's sound
// only from a gesture), and after that whenever the page shows again.
void UnlockAudioOnFirstGesture();
// Silences the page's sound while it is hidden, and brings it back.
void SetAudioPaused(bool paused);
// The first frame is on the screen: the page takes its loading bar away.
void FirstFramePresented();
// A named moment on the page's performance timeline (start-up figures).
void Mark(const char* name);
// One line that says where the game is ("scene=Stage1 state=INGAME ... seconds=2.5"), for
// the page's scripts and tests to read as Module.chromaStatus.
void PublishStatus(const char* line);

}  // namespace app::web
