// Whether a dialog is seen in a picture the harness took, read from the picture itself: the
// four corners of the dialogs' back picture (the resource folder's file, drawn unscaled at the
// corners of the dialog's nine-slice back) found pixel for pixel, where that picture is
// opaque, at the place the harness's dump gives the dialog. A corner is seen when 97 in 100 of
// those pixels are found (the button's shadow reaches into the bottom ones), the dialog when
// all four are: one under another screen, or partly out of the window, is not. The drawing
// blends even an opaque pixel, a step of a channel off its picture's value at most, so a pixel
// within two steps counts as found.
#pragma once

#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Tolo {
namespace test {

// The whole number after "key": in compact JSON, looked for from position from; INT_MIN
// when there is none.
inline int NumberAfter(const std::string& json, const std::string& key, size_t from = 0) {
    const std::string marker = "\"" + key + "\":";
    const size_t at = json.find(marker, from);
    if (at == std::string::npos)
        return INT_MIN;
    try {
        return std::stoi(json.substr(at + marker.size(), 12));
    } catch (const std::exception&) {
        return INT_MIN;
    }
}

struct DialogPlace {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

// Where the top dialog stands, from a compact dump ("dialog": its controls first, then its own
// place after "page"); false when the dump shows no dialog.
inline bool TopDialogPlace(const std::string& dump, DialogPlace* place) {
    const size_t dialog = dump.find("\"dialog\":{");
    const size_t page = dialog == std::string::npos ? std::string::npos : dump.find("\"page\":", dialog);
    if (page == std::string::npos)
        return false;
    place->mX = NumberAfter(dump, "x", page);
    place->mY = NumberAfter(dump, "y", page);
    place->mWidth = NumberAfter(dump, "w", page);
    place->mHeight = NumberAfter(dump, "h", page);
    return place->mWidth > 0 && place->mHeight > 0;
}

// The file of the dialogs' back picture, as the resource list names it.
inline std::filesystem::path DialogBackPicture(const std::filesystem::path& resources) {
    std::ifstream in(resources / "properties/resources.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string list = text.str();
    const size_t entry = list.find("id=\"IMAGE_DIALOG_BACK\"");
    const size_t path = entry == std::string::npos ? std::string::npos : list.find("path=\"", entry);
    if (path == std::string::npos)
        return {};
    const size_t start = path + 6;
    return resources / list.substr(start, list.find('"', start) - start);
}

// How far a drawn channel may stand from its picture's value.
constexpr int kChannelSlack = 2;

struct CornersFound {
    // Of the top left, top right, bottom left and bottom right corner.
    int mFound[4] = {};
    int mCompared[4] = {};
    bool Seen() const {
        for (int corner = 0; corner < 4; ++corner) {
            if (mCompared[corner] == 0 || mFound[corner] * 100 < mCompared[corner] * 97)
                return false;
        }
        return true;
    }
    std::string Describe() const {
        std::string text;
        for (int corner = 0; corner < 4; ++corner)
            text +=
                std::to_string(mFound[corner]) + " of " + std::to_string(mCompared[corner]) + (corner < 3 ? ", " : "");
        return text + " opaque pixels of the corners of the dialog's back found";
    }
};

// The opaque pixels of the back picture's corners found at the dialog's corners in the shot.
inline CornersFound DialogCornersInShot(const std::filesystem::path& shot, const std::filesystem::path& back,
                                        const DialogPlace& dialog) {
    CornersFound corners;
    const std::unique_ptr<ImageLib::Image> screen(ImageLib::GetPNGImage(shot.string()));
    const std::unique_ptr<ImageLib::Image> picture(ImageLib::GetPNGImage(back.string()));
    if (screen == nullptr || picture == nullptr) {
        ADD_FAILURE() << "cannot read " << (screen == nullptr ? shot : back);
        return corners;
    }
    // A nine-slice's corners are a third of the picture each way.
    const int cornerWidth = picture->mWidth / 3;
    const int cornerHeight = picture->mHeight / 3;
    const struct {
        int mFromX, mFromY, mToX, mToY;
    } pieces[] = {
        {0, 0, dialog.mX, dialog.mY},
        {picture->mWidth - cornerWidth, 0, dialog.mX + dialog.mWidth - cornerWidth, dialog.mY},
        {0, picture->mHeight - cornerHeight, dialog.mX, dialog.mY + dialog.mHeight - cornerHeight},
        {picture->mWidth - cornerWidth, picture->mHeight - cornerHeight, dialog.mX + dialog.mWidth - cornerWidth,
         dialog.mY + dialog.mHeight - cornerHeight},
    };
    for (int corner = 0; corner < 4; ++corner) {
        const auto& piece = pieces[corner];
        for (int y = 0; y < cornerHeight; ++y) {
            for (int x = 0; x < cornerWidth; ++x) {
                const uint32_t from = picture->mBits[(piece.mFromY + y) * picture->mWidth + piece.mFromX + x];
                if ((from >> 24) != 0xFF)
                    continue;
                ++corners.mCompared[corner];
                const int toX = piece.mToX + x;
                const int toY = piece.mToY + y;
                if (toX < 0 || toY < 0 || toX >= screen->mWidth || toY >= screen->mHeight)
                    continue;
                const uint32_t to = screen->mBits[toY * screen->mWidth + toX];
                bool near = true;
                for (int shift = 0; shift < 24; shift += 8)
                    near = near && std::abs(static_cast<int>((to >> shift) & 0xFF) -
                                            static_cast<int>((from >> shift) & 0xFF)) <= kChannelSlack;
                corners.mFound[corner] += near;
            }
        }
    }
    return corners;
}

} // namespace test
} // namespace Tolo
