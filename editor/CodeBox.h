#pragma once
// The box a level code is typed or pasted into, over MY LEVELS, for when the clipboard cannot
// give one (empty, not a code, or a phone browser that will not let the page read it). It takes
// typed text (a paste into the window arrives as typed text too), Backspace and Enter; in the
// browser a tap on its line asks the page for the text (a prompt, where a phone's keyboard and
// paste work). A link (…#level=CODE) is taken for its code. OK opens the level like a pasted
// code; a bad code is named in the box, which stays open, and nothing is saved.
//
//   CodeBox::open(folder, "the clipboard holds no level code");

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace leveledit {

class CodeBox : public vmq::Layer {
  public:
    static constexpr const char* kName = "code box";
    /// Longest text the box holds: the longest code with room for a link around it.
    static constexpr std::size_t kMaxText = 132 * 1024;

    /// Opens the box over the running scene for the shelf in `folder`; `why` says why it
    /// opened. Null when there is no running scene.
    static CodeBox* open(const std::filesystem::path& folder, const std::string& why);
    /// The box over `scene`, or null.
    [[nodiscard]] static CodeBox* of(vmq::Node* scene);

    /// The code a typed text stands for: the text after "#level=" in a link, else the text,
    /// without spaces and line breaks.
    [[nodiscard]] static std::string codeIn(std::string_view text);

    CodeBox(std::filesystem::path folder, std::string why);
    bool init() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    /// What the box says under its line (why it opened, or what is wrong with the code).
    [[nodiscard]] const std::string& message() const { return message_; }

    /// OK: opens the code's level (the box closes), or names what is wrong.
    bool submit();
    void close();

  private:
    struct Button {
        vmq::Rect box;
        std::function<void()> act;
    };
    void type(const std::string& more);
    void refresh();
    void addButton(vmq::Rect box, const std::string& word, vmq::Color4B colour,
                   std::function<void()> act);

    std::filesystem::path folder_;
    std::string text_;
    std::string message_;
    vmq::Rect lineBox_;
    std::vector<Button> buttons_;
    vmq::RefPtr<vmq::Label> line_;
    vmq::RefPtr<vmq::Label> said_;
    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touches_;
    vmq::RefPtr<vmq::EventListenerKeyboard> keys_;
};

}  // namespace leveledit
