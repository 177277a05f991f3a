// Internal to engine/render.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include <SDL.h>

namespace vialto {

struct PaintOp;

/// Makes the copies and blended fills of a software device straight in the pixels of its screen, leaving the very
/// pixels that the device's own blitter would, several times faster; on a screen without alpha, the very colours, for
/// its spare byte is nobody's. SDL's software renderer blends each pixel alone
/// and stretches into a fresh surface for every scaled copy; these blend four pixels at once, and stretch into memory
/// that is kept. What they can't match exactly, such as a scaled copy that a clip cuts, they leave to the device; but a
/// filtered turned copy, which the device turns whole into a fresh surface first, is sampled here straight into the
/// screen's rows, only where it shows, to within a step or two of the device's pixels.
/// Main thread.
namespace SoftwarePaint {

/// From now on `device` paints the screen in the pixels that `screen` gives, when it is asked. The surface must be of
/// 32-bit pixels, with or without alpha; any other is left alone.
void Attach(SDL_Renderer& device, std::function<SDL_Surface*()> screen);
void Detach(SDL_Renderer& device);
/// After each frame drawn: gives back the memory of stretched copies that no frame has needed for ten seconds of real
/// time, as `Clock::RealTime` tells it.
void EndFrame();
/// The memory kept for stretched copies, in bytes.
int64_t KeptBytes();

/// Whether `device` is attached.
bool PaintsFromMemory(SDL_Renderer& device);
/// The screen whose pixels `device` paints, if it is attached and they can be painted here now; else null.
SDL_Surface* ScreenOf(SDL_Renderer& device);

/// Attached for as long as it lives.
class Attachment {
public:
    Attachment(SDL_Renderer& device, std::function<SDL_Surface*()> screen) : _device(device) {
        Attach(device, std::move(screen));
    }
    ~Attachment() { Detach(_device); }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    SDL_Renderer& _device;
};

/// Makes `op` in the screen's pixels, if `device` is attached, paints the screen now and can match its own blitter.
/// False if `op` is left for the device.
bool TryPaint(SDL_Renderer& device, const PaintOp& op);

/// The rows that the blending above is made of, for tests: `count` pixels of 0xAARRGGBB. `Blend` is a plain blended
/// copy; `Modulated` one whose colour and alpha are first multiplied by `mod` (0xAARRGGBB), blended or added.
void BlendRow(const uint32_t* source, uint32_t* target, int count);
void ModulatedRow(const uint32_t* source, uint32_t* target, int count, uint32_t mod, bool add);
void FillRow(uint32_t colour, uint32_t* target, int count);
/// For tests: whether the rows are made eight pixels at a time, where the processor can, as they are by default.
void UseWideRows(bool wide);

}  // namespace SoftwarePaint
}  // namespace vialto
