#pragma once
#include <vector>

#include "core/console/console_overlay_view.h"
#include "core/console/debug_info_record.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
class Button;
class SceneObject;
class Logger;
}  // namespace engine

namespace com::velmor::coreconsole {

// The developer's console on top of the game: the backquote key opens and closes it, the
// buttons (or keys 1 to 4) pick which kinds of line it shows, and Stack (or the S key) shows
// where the newest of them was written. It keeps its own bounded record of every line of the
// engine's log, from whatever thread wrote it, while it exists.
class ConsoleOverlay : public engine::Component {
public:
    static constexpr int kCapacity = 300;
    static constexpr int kRows = 22;
    static constexpr int kRowWidth = 62;  // characters that fit a row without wrapping

    // A console that survives scene loads, closed.
    static ConsoleOverlay* Create();

    void OnTick() override;
    void OnDestroy() override;

    bool IsOpen() const;
    void SetOpen(bool open);
    ConsoleOverlayView::Filter filter() const { return filter_; }
    void SetFilter(ConsoleOverlayView::Filter filter);
    bool showStack() const { return showStack_; }
    void SetShowStack(bool show);
    const DebugInfoRecord& record() const { return record_; }
    // The texts of the rows on screen now, top first.
    std::vector<std::string> ShownRows() const;
    std::string Title() const;

private:
    static void Build(engine::SceneObject& root);
    void Attach();
    void Refresh();

    DebugInfoRecord record_;
    engine::Logger* attachedTo_ = nullptr;
    ConsoleOverlayView::Filter filter_ = ConsoleOverlayView::Filter::All;
    long long shownAppended_ = -1;
    bool dirty_ = true;
    bool showStack_ = false;
    engine::Handle<engine::SceneObject> panel_;
    engine::Handle<engine::Text> title_;
    std::vector<engine::Handle<engine::Text>> rows_;
    std::vector<engine::Handle<engine::Image>> filterButtons_;
    engine::Handle<engine::Image> stackButton_;
};

}  // namespace com::velmor::coreconsole
