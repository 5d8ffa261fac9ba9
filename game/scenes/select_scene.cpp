/*
 * Builds the stage-select scene: it reads the stage file, lays one card per stage into groups,
 * columns and rows inside a scroll view, then puts the scroll bar, the buttons, the star total and
 * the settings panel over the list. BuildSelectScene drives the helpers above it. The stage
 * records and the list of cards, both in the order of the stage numbers, tie the parts together.
 * Cards are built in their locked look, and the components left on the objects take over from
 * there. Build order matters: later elements lie over earlier ones, and components are given
 * pointers to objects already made.
 */
#include "game/scenes/select_scene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_event.h"
#include "game/frontend/button_back_to_title.h"
#include "game/frontend/button_each_stage.h"
#include "game/frontend/scroll_bar_erase.h"
#include "game/frontend/scroll_bar_handle_color.h"
#include "game/frontend/scroll_view_set_position.h"
#include "game/frontend/select_list_navigator.h"
#include "game/frontend/select_manager.h"
#include "game/frontend/stage_picture_cache.h"
#include "game/frontend/stage_pictures.h"
#include "game/frontend/text_star_total.h"
#include "game/scenes/front_parts.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/scenes/ui_build.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/stage_file.h"
#include "game/widgets/canvas_fill.h"
#include "game/widgets/canvas_height_scale.h"
#include "game/widgets/scroll_view_resize.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;
using L = SelectLayout;

constexpr glm::vec4 kSelectBackground{0.13f, 0.14f, 0.18f, 1.0f};
// A card's face is built in this colour; kOpenCard is handed to the card as openCardColor, so that
// it can change over.
constexpr glm::vec4 kLockedCard{0.52f, 0.53f, 0.58f, 1.0f};
constexpr glm::vec4 kOpenCard{0.97f, 0.97f, 0.96f, 1.0f};
constexpr glm::vec4 kPictureWaiting{0.86f, 0.86f, 0.88f, 1.0f};
constexpr glm::vec4 kStarNotWon{0.62f, 0.63f, 0.68f, 1.0f};
constexpr glm::vec4 kFocusColor{0.24f, 0.8f, 0.89f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// Adds a label for digits, which read the same in both languages: no localizer goes with it, so
// the font is fixed here. Wrapping is off to keep the number on one line even when it is wider
// than its box.
ui::RichLabel* AddNumber(GameObject& inputObject, float inputSize, glm::vec4 inputColor,
                         glm::vec4 inputOutline, float inputOutlineWidth) {
  auto* label = inputObject.AddComponent<ui::RichLabel>();
  label->fontSize = inputSize;
  label->color = inputColor;
  label->outlineColor = inputOutline;
  label->outlineWidth = inputOutlineWidth;
  label->wrap = false;
  label->font = kEnglishFont;
  return label;
}

// The records of the stage file the stage scenes are built from; none when it cannot be
// read (every card then shows its number).
std::vector<stagefile::StageData> StageRecords() {
  // An empty path stands for the stage file built in as a resource; any other path is read as a
  // file. Text that cannot be read and text that does not parse both end in an empty list, so the
  // caller has no error to handle.
  const std::string& path = StageFilePath();
  const engine::text::TextResult text = path.empty()
                                            ? engine::text::ReadTextResource(kStageFileResource)
                                            : engine::text::ReadTextFile(path);
  if (!text.ok) return {};
  stagefile::StageReadResult read = stagefile::ReadStageFile(text.text);
  return read.Ok() ? std::move(read.file.stageData) : std::vector<stagefile::StageData>{};
}

// Records start at stage 1, so stage n is at index n - 1: stage 7 is inputRecords[6]. Stage 0 has
// no record, nor has a stage past the end of the list or one whose record equals a blank
// StageData. The test for >= 1 has to come first, as stage 0 would otherwise index with -1 turned
// into a huge size_t.
bool HasRecord(const std::vector<stagefile::StageData>& inputRecords, int inputStage) {
  return inputStage >= 1 && size_t(inputStage) <= inputRecords.size() &&
         !(inputRecords[size_t(inputStage - 1)] == stagefile::StageData{});
}

// One card, locked as the scene builds it: its stage number comes from its own name and
// those of its column and group when it starts.
ButtonEachStage* CreateStageCard(World& inputWorld, GameObject& inputLine, int inputRow,
                                 bool inputHasRecord) {
  // Row 0 is the top one: with a pitch of 138 round the centre -40, rows 0 to 3 stand at 167, 29,
  // -109 and -247. The 1.5 is half of 4 - 1, so it has to change together with kStagesPerColumn.
  const float y = L::kListCenterY + (1.5f - float(inputRow)) * L::kRowPitch;
  GameObject* card =
      CreateUiElement(inputWorld, &inputLine, "Stage Button " + std::to_string(inputRow), {0.0f, y},
                      {L::kCardWidth, L::kCardHeight});
  ui::Image* face = AddImage(*card, ui::ImageShape::ROUNDED_RECTANGLE, kLockedCard, 16.0f);
  auto* shadow = card->AddComponent<ui::Outline>();
  shadow->effectColor = {0.0f, 0.0f, 0.0f, 0.28f};
  shadow->effectDistance = {2.0f, -3.0f};
  auto* button = card->AddComponent<ui::Button>();
  button->SetEnabled(false);  // until the stage turns out to be open
  auto* stage = card->AddComponent<ButtonEachStage>();
  stage->_Card = face;
  stage->openCardColor = kOpenCard;
  stage->hasRecord = inputHasRecord;
  stage->_Button = button;
  button->onClick.AddListener(ui::Bind(stage, &ButtonEachStage::OnClick));

  // Smaller than the card by 12 x 10 units, so a rim of the face, 6 units at the sides and 5 above
  // and below, stays visible round the picture.
  GameObject* picture = CreateUiElement(inputWorld, card, "Image Stage", {0.0f, 0.0f},
                                        {L::kPictureWidth, L::kPictureHeight});
  stage->_ImageStage =
      AddPicture(*picture, ui::ImageShape::ROUNDED_RECTANGLE, kPictureWaiting, 10.0f);
  // The picture and the small number start disabled and the stars inactive, while the large number
  // and the lock show. A part added here needs a starting state that fits a locked card too.
  stage->_ImageStage->SetEnabled(false);

  GameObject* mini =
      CreateUiElement(inputWorld, card, "Stage Label Mini", {-80.0f, 38.0f}, {64.0f, 40.0f});
  stage->_StageLabelMini = AddNumber(*mini, 30.0f, kWhite, {0.1f, 0.1f, 0.14f, 0.9f}, 0.6f);
  stage->_StageLabelMini->SetEnabled(false);

  // The large number keeps clear of the stars at the top right.
  GameObject* number =
      CreateUiElement(inputWorld, card, "Stage Label", {-26.0f, -10.0f}, {160.0f, 80.0f});
  stage->_StageLabel = AddNumber(*number, 60.0f, kFrontInk, {1.0f, 1.0f, 1.0f, 0.5f}, 0.2f);

  GameObject* lock =
      CreateUiElement(inputWorld, card, "Image Rock", {84.0f, 36.0f}, {32.0f, 32.0f});
  stage->_ImageRock = AddPicture(*lock, ui::ImageShape::ICON_LOCK, {0.2f, 0.21f, 0.26f, 0.9f});

  // The stars over the picture's sky, where stages seldom have anything.
  GameObject* stars =
      CreateUiElement(inputWorld, card, "Star Group", {62.0f, 40.0f}, {96.0f, 32.0f});
  AddPicture(*stars, ui::ImageShape::ROUNDED_RECTANGLE, {0.1f, 0.1f, 0.14f, 0.6f}, 16.0f);
  // Star i stands at -29 + 29 * i, so the first three are at -29, 0 and 29; being 26 wide, they
  // leave 3 units between them.
  for (int i = 0; i < ButtonEachStage::kStars; ++i) {
    GameObject* star = CreateUiElement(inputWorld, stars, "Image Star " + std::to_string(i + 1),
                                       {-29.0f + 29.0f * float(i), 0.0f}, {26.0f, 26.0f});
    stage->_ImageStar[size_t(i)] = AddPicture(*star, ui::ImageShape::STAR, kStarNotWon);
  }
  stars->SetActive(false);
  stage->_StarGroup = stars;
  return stage;
}

// A frame of four bars round a card: where the keys stand.
GameObject* CreateFocusFrame(World& inputWorld, GameObject& inputParent) {
  GameObject* frame = CreateUiElement(inputWorld, &inputParent, "Focus Frame", {0.0f, 0.0f},
                                      {L::kCardWidth, L::kCardHeight});
  constexpr float kThickness = 6.0f;
  // The distances between the centre lines of opposite bars, 238 x 134. A side bar is centred at
  // 119 and 6 thick, so its inner edge is at 116, just where the card ends, and the frame covers
  // nothing of the card. The upper and lower bars are 244 long, which closes the corners.
  const float w = L::kCardWidth + kThickness, h = L::kCardHeight + kThickness;
  const std::pair<glm::vec2, glm::vec2> bars[4] = {
      {{0.0f, h * 0.5f}, {w + kThickness, kThickness}},
      {{0.0f, -h * 0.5f}, {w + kThickness, kThickness}},
      {{-w * 0.5f, 0.0f}, {kThickness, h}},
      {{w * 0.5f, 0.0f}, {kThickness, h}}};
  for (const auto& [at, size] : bars) {
    GameObject* bar = CreateUiElement(inputWorld, frame, "Bar", at, size);
    AddPicture(*bar, ui::ImageShape::ROUNDED_RECTANGLE, kFocusColor, kThickness * 0.5f);
  }
  frame->SetActive(false);
  return frame;
}

}  // namespace

// BuildSelectScene asks for the folder while it builds the picture cache, so this has to be called
// before the scene is built.
void SetStagePictureCacheFolder(const std::filesystem::path& inputFolder) {
  SetStagePictureFolder(inputFolder);
}

void BuildSelectScene(World& inputWorld) {
  CreateServices(inputWorld);
  CreateFrontCamera(inputWorld)->GetComponent<engine::render::Camera>()->backgroundColor =
      kSelectBackground;

  // Parent of the list and of what lies over it. Its children are added from back to front: the
  // scroll view, the scroll bar, then the buttons and the texts.
  GameObject& canvas = *CreateCanvas(inputWorld);
  // Read once and used twice: to tell each card whether it has a record, and as the data of the
  // stage pictures.
  const std::vector<stagefile::StageData> records = StageRecords();
  // Used as a count: the loops below make the stages 0 to stageMax - 1.
  const int stages = StageManager::stageMax;
  // Rounded up, so that a last column that is not full counts as well: 10 stages give (10 + 3) / 4
  // = 3 columns and a content width of 3 * 256 + 2 * 48 = 864.
  const int columns = (stages + L::kStagesPerColumn - 1) / L::kStagesPerColumn;
  const float contentWidth = float(columns) * L::kColumnWidth + 2.0f * L::kContentPadding;

  // The list: a view over the whole canvas (also after the window changes shape), the
  // content as wide as every column and scaled with the canvas height, so that on a taller
  // screen (4:3) the cards grow to fill it. Fitted first, so the opening position is taken
  // on the fitted sizes.
  GameObject* viewObject =
      CreateUiElement(inputWorld, &canvas, "Scroll View", {0.0f, 0.0f}, {1280.0f, 720.0f});
  viewObject->AddComponent<ScrollViewResize>();
  viewObject->AddComponent<CanvasFill>();
  // With alpha 0 the image shows nothing, and the camera's background colour stays visible between
  // the cards.
  AddImage(*viewObject, ui::ImageShape::RECTANGLE, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
  viewObject->AddComponent<ui::RectMask>();
  GameObject* content =
      CreateUiElement(inputWorld, viewObject, "Content", {0.0f, 0.0f}, {contentWidth, 720.0f});
  content->AddComponent<CanvasHeightScale>();
  auto* view = viewObject->AddComponent<ui::ScrollRect>();
  view->_Content = content->GetComponent<ui::RectTransform>();
  view->horizontal = true;
  view->vertical = false;

  // Groups of five columns, named by their first stage; columns of four stages.
  std::vector<engine::Ref<ButtonEachStage>> buttons(static_cast<size_t>(stages));
  // 20 stages to a group, so the groups begin at 0, 20, 40 and so on. The three loops meet each
  // number below `stages` exactly once, which fills every slot of `buttons` and makes its index
  // the stage number.
  const int stagesPerGroup = L::kStagesPerColumn * L::kColumnsPerGroup;
  for (int first = 0; first < stages; first += stagesPerGroup) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d", first);
    // Positions count from the middle of the content, so its left edge is at -contentWidth / 2.
    // The group of stage 20 starts 20 / 4 = 5 columns, or 1280 units, to the right of the first
    // group. A group has no size of its own; it is the origin for its columns.
    const float groupX = -contentWidth * 0.5f + L::kContentPadding +
                         float(first / L::kStagesPerColumn) * L::kColumnWidth;
    GameObject* group = CreateUiElement(inputWorld, content, std::string(prefix) + " Stages",
                                        {groupX, 0.0f}, {0.0f, 0.0f});
    for (int column = 0; column < L::kColumnsPerGroup; ++column) {
      // The added half puts the middle of the column here, not its edge: 128, 384, 640 and so on
      // from the group's origin.
      GameObject* line =
          CreateUiElement(inputWorld, group, "Line " + std::to_string(column),
                          {(float(column) + 0.5f) * L::kColumnWidth, 0.0f}, {0.0f, 0.0f});
      for (int row = 0; row < L::kStagesPerColumn; ++row) {
        const int stage = first + column * L::kStagesPerColumn + row;
        // The stages can run out within the last group: with 10 of them, column 2 holds 8 and 9 in
        // its first two rows, and the lines of columns 3 and 4 exist but stay empty.
        if (stage >= stages) continue;
        buttons[size_t(stage)] = CreateStageCard(inputWorld, *line, row, HasRecord(records, stage));
      }
    }
  }
  // A child of the content, so it scrolls and scales with the cards, and made after the groups, so
  // it lies over them.
  GameObject* focus = CreateFocusFrame(inputWorld, *content);

  // The scroll bar: shown while the list moves, on a faint track.
  GameObject* bar =
      CreateUiElement(inputWorld, &canvas, "Scrollbar", {0.0f, 0.0f}, {1040.0f, 10.0f});
  AnchorToScreenEdge(*bar, {0.0f, -1.0f}, {0.0f, 22.0f});
  ui::Image* track = AddPicture(*bar, ui::ImageShape::ROUNDED_RECTANGLE, kWhite, 5.0f);
  auto* scrollbar = bar->AddComponent<ui::Scrollbar>();
  GameObject* handle = CreateUiElement(inputWorld, bar, "Handle", {0.0f, 0.0f}, {200.0f, 10.0f});
  ui::Image* handleImage = AddPicture(*handle, ui::ImageShape::ROUNDED_RECTANGLE, kWhite, 5.0f);
  scrollbar->_HandleRect = handle->GetComponent<ui::RectTransform>();
  scrollbar->_TargetGraphic = handleImage;
  view->_HorizontalScrollbar = scrollbar;
  // The track goes to this component and the handle's image to the eraser below, so the two work
  // on different images.
  bar->AddComponent<ScrollBarHandleColor>()->_HandleImage = track;
  auto* erase = bar->AddComponent<ScrollBarErase>();
  erase->_HandleImage = handleImage;
  // A change of the scroll position wakes the bar; the position itself is dropped, as
  // EnableScrollBar takes none.
  view->onValueChanged.AddListener(
      ui::BindIgnoringArgs<glm::vec2>(erase, &ScrollBarErase::EnableScrollBar));
  viewObject->AddComponent<ScrollViewSetPosition>();

  // Over the list: the way back, the title with the stars won, the settings.
  ui::Button* button = nullptr;
  // The object is returned, and its Button comes back through `button`, which is null until this
  // call and is used right after it.
  GameObject* back =
      CreateRoundButton(inputWorld, canvas, "Button Back To Title", ui::ImageShape::ICON_HOME,
                        {-1.0f, 1.0f}, {70.0f, -62.0f}, button, 80.0f);
  auto* toTitle = back->AddComponent<ButtonBackToTitle>();
  button->onClick.AddListener(ui::Bind(toTitle, &ButtonBackToTitle::OnClick));
  GameObject* title = CreateFrontText(inputWorld, canvas, "Text Title", "select.title",
                                      {0.0f, 0.0f}, {640.0f, 70.0f}, 44.0f, kWhite);
  AnchorToScreenEdge(*title, {0.0f, 1.0f}, {0.0f, -58.0f});
  title->GetComponent<ui::RichLabel>()->outlineWidth = 0.0f;
  GameObject* total =
      CreateUiElement(inputWorld, &canvas, "Star Total", {0.0f, 0.0f}, {220.0f, 56.0f});
  AnchorToScreenEdge(*total, {1.0f, 1.0f}, {-250.0f, -62.0f});
  GameObject* totalStar =
      CreateUiElement(inputWorld, total, "Star", {-80.0f, 0.0f}, {40.0f, 40.0f});
  AddPicture(*totalStar, ui::ImageShape::STAR, {1.0f, 0.8279877f, 0.0f, 1.0f});
  GameObject* totalText =
      CreateUiElement(inputWorld, total, "Text Star Total", {24.0f, 0.0f}, {160.0f, 56.0f});
  // The label gets no text here; it has to be on the object for TextStarTotal, which is added
  // next.
  AddNumber(*totalText, 34.0f, kWhite, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
  totalText->AddComponent<TextStarTotal>();
  GameObject* settingPanel = CreateFrontSettingPanel(inputWorld, canvas);

  // After the cards, whose starts decide which stages are open.
  auto* pictures = inputWorld.CreateObject("Stage Pictures")->AddComponent<StagePictures>();
  // Both lists are copied, and their indices are one apart: buttons start at stage 0, records at
  // stage 1, so the record for buttons[7] is records[6].
  pictures->records = records;
  pictures->_Buttons = buttons;
  pictures->cache = StagePictureCache(StagePictureFolder());
  pictures->stagesPerColumn = L::kStagesPerColumn;

  auto* navigator =
      inputWorld.CreateObject("Select List Navigator")->AddComponent<SelectListNavigator>();
  navigator->_ScrollRect = view;
  navigator->_Buttons = buttons;
  navigator->_FocusFrame = focus;
  navigator->_SettingPanel = settingPanel;
  // The same constants the cards were placed with, so the navigator's idea of the columns follows
  // a change of the layout.
  navigator->stagesPerColumn = L::kStagesPerColumn;
  navigator->columnWidth = L::kColumnWidth;

  CreateWhiteFlash(inputWorld);
  CreatePortraitCover(inputWorld);
  inputWorld.CreateObject("Select Manager")->AddComponent<SelectManager>();
}

}  // namespace game
