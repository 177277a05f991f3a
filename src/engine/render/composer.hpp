// Internal to engine/render.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "base/geometry.hpp"

namespace vialto {

struct Bitmap;
class Texture;

/// One call that paints, as a painter makes it: all that it needs, so that it can be made later, and compared with
/// the call of another frame.
struct PaintOp {
    enum class Kind : uint8_t { Clear, Fill, Copy, Turn, Triangles };

    Kind kind = Kind::Copy;
    /// What it paints, if it is a texture's: the copy on the device may not be made until it is needed.
    const Texture* owner = nullptr;
    /// The copy on the device, if it is made.
    SDL_Texture* texture = nullptr;
    /// The pixels that the copy holds, where they are in memory.
    const Bitmap* bitmap = nullptr;
    /// Whether it is stretched without filtering.
    bool nearest = false;
    /// Tells the pixels of one upload from those of another at the same address.
    uint64_t pixels = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    /// The colour of a clear or a fill, or that which a copy is tinted with.
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect source{};
    SDL_Rect target{};
    SDL_FRect turnedTarget{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::optional<SDL_Rect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    /// The screen pixels that it blends.
    int64_t blended = 0;

    /// Whether it leaves the same pixels as `other` on the same ones.
    bool SameAs(const PaintOp& other) const;
};

/// Makes the call on `device`.
void Execute(SDL_Renderer& device, const PaintOp& op);

/// Composes what holds still once. The calls of each frame are compared with those of the frame before; once the first
/// of them have repeated for a few frames and blend enough pixels to be worth it, or are all of the frame's, the next
/// frame paints them into a texture of the screen's size, and every frame after that which begins with the very same
/// calls copies that texture, opaque, in their place. Behind a dialog the board, the backdrop and the dimming are then
/// one plain copy.
///
/// Where little changes from frame to frame, as a picture that floats over a still screen under a dialog, no first
/// calls may hold: on a device that paints through the graphics card, whose every pixel costs alike, a frame whose
/// calls are those of the frame before, one for one, save a few that change a small part of the screen, is then
/// held whole, and each frame after it that is as alike only repaints that part of the texture, with every call that
/// reaches it, before the texture is copied.
///
/// Nothing changes on the screen: the texture holds the pixels that those calls would have left, and a frame that
/// departs from them before their end makes them after all. One per device; main thread.
class Composer {
public:
    explicit Composer(std::shared_ptr<SDL_Renderer> device);
    ~Composer();
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    /// Starts a frame of `size` pixels.
    void Begin(glm::ivec2 size);
    /// Makes `op` now, or once it is clear whether the held texture stands in for it.
    void Submit(PaintOp op);
    /// Makes what still waits, and chooses what the next frame may compose.
    void End();

    /// Makes the texture that it holds what holds still in, if it has none yet, as under a cover of the whole screen:
    /// the frame in which the screen under it first holds still then needn't.
    void MakeReady();

    /// What the frame really painted: the held texture counts as one opaque copy.
    int64_t Copies() const { return _copies; }
    int64_t BlendedPixels() const { return _blended; }

    /// Before a texture's copy on the device is destroyed, or the copy that `owner` puts off: the calls that wait and
    /// use it are made at once.
    static void Forget(SDL_Texture* texture, const Texture* owner = nullptr);

private:
    enum class Mode { Live, Matching, Capturing, CapturingWhole, Repairing };

    void Make(const PaintOp& op);
    /// All the calls that `_held` stands for have come.
    void Arrive();
    /// Makes the calls that waited, and goes live.
    void Flush();
    bool Holds(glm::ivec2 size);
    /// On a device that paints from memory: makes the calls that `_held` is to stand for on the screen, as any frame
    /// would, and keeps the pixels that they leave.
    void CaptureFromScreen();
    /// False if the pixels held in memory can't be copied now.
    bool CopyHeld();
    /// At the end of a frame held whole: captures it or repaints what changed, or else makes its calls as they are.
    void FinishWhole();
    /// Chooses whether the next frame is held whole.
    void PlanWhole();

    std::shared_ptr<SDL_Renderer> _device;
    SDL_Texture* _held = nullptr;
    /// In place of `_held` on a device that paints from memory, whence it copies them as fast as it paints its
    /// pictures: painting into a texture of its own, it would first make a copy of each picture on the device, and
    /// blend without its faster rows.
    std::unique_ptr<Bitmap> _heldPixels;
    /// Tells the pixels of one capture from those of another.
    uint64_t _heldCaptures = 0;
    glm::ivec2 _heldSize{0, 0};
    /// The calls whose pixels `_held` holds, or which it is to hold.
    std::vector<PaintOp> _heldCalls;
    /// The calls of the frame that `_held` holds whole, if it does.
    std::vector<PaintOp> _wholeCalls;
    bool _wholeHeld = false;
    /// For how many frames each frame's calls have been alike to the last's.
    int _alikeFor = 0;
    std::vector<PaintOp> _planned;
    std::vector<PaintOp> _waiting;
    std::vector<PaintOp> _previous;
    std::vector<PaintOp> _current;
    Mode _mode = Mode::Live;
    glm::ivec2 _size{0, 0};
    size_t _lastCommon = 0;
    int _heldFor = 0;
    bool _broken = false;
    int64_t _copies = 0;
    int64_t _blended = 0;
};

}  // namespace vialto
