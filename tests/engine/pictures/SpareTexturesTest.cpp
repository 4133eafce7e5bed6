// Device textures made ahead: the first picture of a reserved size takes the spare, with its
// own pixels in it; another size, or a second picture of that size, makes its own.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/asset/Texture.h"

namespace {

/// A picture of `w` × `h` pixels all of `colour`.
vmq::RefPtr<vmq::Texture> plain(int w, int h, Uint32 colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, colour);
    return vmq::Texture::createFromSurface(s, "plain");
}

/// The colour drawn at the middle of `texture` copied over the whole of `target`.
Uint32 drawnColour(SDL_Renderer* r, SDL_Surface* target, SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, texture, nullptr, nullptr);
    SDL_RenderFlush(r);
    return static_cast<const Uint32*>(
        target->pixels)[(target->h / 2) * (target->pitch / 4) + target->w / 2];
}

TEST(SpareTextures, TheFirstPictureOfAReservedSizeTakesItWithItsOwnPixels) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    vmq::Texture::reserveHandle(r, 6, 4);
    vmq::Texture::reserveHandle(r, 0, 4);  // nothing to make: ignored
    {
        const auto a = plain(6, 4, 0xff2040c0);
        const auto b = plain(6, 4, 0xffc04020);  // same size: the spare is gone
        const auto c = plain(5, 4, 0xff10e010);  // no spare of its size
        // Uploaded in bands, as ahead of a first draw: the spare's rows are the picture's.
        while (!a->uploadRows(r, 1)) {
        }
        SDL_Texture* ha = a->handleFor(r);
        SDL_Texture* hb = b->handleFor(r);
        SDL_Texture* hc = c->handleFor(r);
        ASSERT_NE(ha, nullptr);
        ASSERT_NE(hb, nullptr);
        ASSERT_NE(hc, nullptr);
        EXPECT_NE(ha, hb);
        int w = 0, h = 0;
        SDL_QueryTexture(ha, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 4);
        SDL_BlendMode mode{};
        SDL_GetTextureBlendMode(ha, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "a spare blends as a texture made for it";
        EXPECT_EQ(drawnColour(r, target, ha), 0xff2040c0u);
        EXPECT_EQ(drawnColour(r, target, hb), 0xffc04020u);
        EXPECT_EQ(drawnColour(r, target, hc), 0xff10e010u);
    }
    // A spare nobody took goes with its renderer's other textures.
    vmq::Texture::reserveHandle(r, 3, 3);
    vmq::Texture::releaseHandlesOf(r);
    const auto d = plain(3, 3, 0xff808080);
    SDL_Texture* hd = d->handleFor(r);
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(drawnColour(r, target, hd), 0xff808080u);
    vmq::Texture::releaseHandlesOf(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

}  // namespace
