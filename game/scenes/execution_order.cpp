/*
 * Gives three component types start orders below the default 0: stage data first, then the colour
 * controller, then screen-edge anchors, all ahead of ordinary components.
 */
#include "game/scenes/execution_order.h"

#include "engine/core/world.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/stagedata/stage_load_manager.h"
#include "game/widgets/screen_edge_anchor.h"

namespace game {

void DeclareExecutionOrder(engine::World& inputWorld) {
  inputWorld.SetExecutionOrder<StageLoadManager>(-200);
  inputWorld.SetExecutionOrder<ColorCircleControllerNoInst>(-100);
  inputWorld.SetExecutionOrder<ScreenEdgeAnchor>(-50);
}

}  // namespace game
