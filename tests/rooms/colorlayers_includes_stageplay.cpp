// Must not compile: the colour layers sit below the stage loop, so the stage loop's
// headers are out of their reach (the rooms test builds this and expects the failure).
#include "game/colorlayers/color_model.h"
#include "game/stageplay/main_manager.h"
