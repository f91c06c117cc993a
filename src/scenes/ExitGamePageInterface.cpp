/*
 * Builds the hidden page that asks before quitting and shows another game's picture, and connects
 * the loading of that picture. buildExitGamePage makes the widgets, gives the ExitGamePage
 * component pointers to those it works with, and leaves the page inactive. connectExitGamePicture
 * gives the hub a function that downloads the picture, decodes it and passes on the texture it was
 * stored in.
 */
#include "scenes/ExitGamePageInterface.h"

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "frontend/ClickEventManager.h"
#include "localisation/TextKeys.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "promotion/PromoFiles.h"
#include "promotion/SliderMenuAdHandler.h"
#include "scenes/MenuWidgets.h"
#include "services/ExitGamePage.h"
#include "services/PluginManager.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

constexpr int kExitGamePageOrder = 8;  // over the menu's pages and pop-ups
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr const char* kPictureFile = "korvane_exit_game.jpg";
constexpr const char* kPictureTexture = "exit-game:picture";

// Adds the Button itself, so call it once for an object that has none yet.
template <typename F>
void onClick(GameObject& button, F&& action) {
    button.addComponent<engine::Button>().onClick().addListener(std::forward<F>(action));
}

// The label already has a rectangle; this replaces its placing. The offset runs from the anchor to
// the middle of the text.
void place(engine::Text& text, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    text.gameObject().getComponent<engine::RectTransform>()->place(anchor, kCentre, at, size);
}

}  // namespace

void buildExitGamePage(engine::Scene& scene) {
    GameObject& canvas = mw::canvas(scene.createObject("ExitGameCanvas"), kExitGamePageOrder);
    // The logic sits on the canvas, not on the page that is shown and hidden, so deactivating the
    // page leaves the component's own object active.
    auto& exit = canvas.addComponent<ExitGamePage>();
    GameObject& page = canvas.createChild("ExitGamePage");
    page.addComponent<engine::RectTransform>().stretch();
    GameObject& dim = page.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.7f});
    dim.setTag("BG");

    GameObject& board = mw::roundedBox(page, "ExitGameBoard", kCentre, {0.0f, 0.0f}, {980.0f, 620.0f}, col::kPanel, 40);
    board.setTag("BG");
    place(mw::label(board, "ExitGameTitle", gametext::exit_question, 50), {0.5f, 1.0f}, {0.0f, -52.0f},
          {900.0f, 64.0f});
    place(mw::label(board, "ExitGameHint", gametext::exitgame_try_another, 28, {0.85f, 0.90f, 1.0f, 1.0f}, false),
          {0.5f, 1.0f}, {0.0f, -102.0f}, {900.0f, 40.0f});

    // The other game's picture, 16:9, with a card in its place until it has come.
    GameObject& frame = board.createChild("ExitGameFrame");
    frame.addComponent<engine::RectTransform>().place(kCentre, kCentre, {0.0f, 10.0f}, {480.0f, 270.0f});
    GameObject& card = mw::roundedBox(frame, "ExitGameNoPicture", kCentre, {0.0f, 0.0f}, {480.0f, 270.0f},
                                      {0.13f, 0.22f, 0.42f, 1.0f}, 26);
    card.setTag("BG");
    place(mw::label(card, "ExitGameCardText", gametext::exitgame_more_games, 30), kCentre, {0.0f, 0.0f},
          {440.0f, 200.0f});
    GameObject& picture = frame.createChild("ExitGamePicture");
    picture.addComponent<engine::RectTransform>().stretch();
    auto& image = picture.addComponent<engine::Image>();
    image.setColor(col::kWhite);
    picture.setTag("BG");
    picture.setActive(false);

    const glm::vec2 bottom{0.5f, 0.0f};
    GameObject& get = mw::textButton(board, "ExitGameGet", gametext::promo_play_free, bottom, {-300.0f, 70.0f},
                                     {260.0f, 84.0f}, col::kPlay, 26);
    GameObject& playOn = mw::textButton(board, "ExitGamePlayOn", gametext::button_play_on, bottom, {0.0f, 70.0f},
                                        {260.0f, 84.0f}, col::kBlue, 26);
    GameObject& quit = mw::textButton(board, "ExitGameQuit", gametext::button_exit, bottom, {300.0f, 70.0f},
                                      {260.0f, 84.0f}, col::kRed, 26);
    ExitGamePage* logic = &exit;
    // The buttons keep a plain pointer to the component. They are descendants of its canvas, and
    // the component must stay there as long as they can be pressed.
    onClick(get, [logic] { logic->openExitgameURL(); });
    onClick(playOn, [logic] { logic->cancleQuit(); });
    onClick(quit, [logic] { logic->onExitPage(); });

    exit.page = &page;
    exit.exitTexture = &image;
    exit.noPicture = &card;
    exit.showMenuAdIcon = [] {
        // Instance is read at the time of the call, so if there is no handler then, the call does
        // nothing.
        if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMenuAdIcon();
    };
    // The component's address is the key of the cover. The same key must raise and release it, or
    // the menu's buttons stay held.
    exit.holdPageBelow = [logic](bool up) { ClickEventManager::SetCoveredBy(logic, up); };
    page.setActive(false);
}

void connectExitGamePicture(PluginManager& hub, KorvaneAdHandler_Korvane& cache) {
    // The cache is captured by reference, here and in the download callback, so it must outlive
    // both the hub's use of this function and a download still running. done receives 0 when the
    // download or the decoding fails, otherwise the result of storing the texture.
    hub.exitGamePicture = [&cache](const std::string& url, std::function<void(std::uint32_t)> done) {
        cache.downloadChecked(url, kPictureFile, StudioPlatform::FileKind::Image,
                              [&cache, done = std::move(done)](bool ok) {
                                  if (!ok) return done(0);
                                  std::string error;
                                  auto picture =
                                      promotion::loadPicture(cache.cachedFile(kPictureFile), cache.pictureLimits, error);
                                  if (!picture) {
                                      spdlog::warn("exit game page: picture not shown: {}", error);
                                      return done(0);
                                  }
                                  const int w = picture->width(), h = picture->height();
                                  // The decoded picture lives only until this callback returns, so
                                  // its bytes are copied into a vector that is then moved to the
                                  // registry. Rgba8 takes four bytes a pixel: 480 x 270 would make
                                  // 518,400.
                                  std::vector<std::uint8_t> pixels(picture->data(), picture->data() + picture->byteSize());
                                  done(engine::TextureRegistry::shared().setPixels(
                                      kPictureTexture, w, h, engine::UiPixelFormat::Rgba8, std::move(pixels)));
                              });
    };
}
