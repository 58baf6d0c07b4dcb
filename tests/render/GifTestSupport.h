// An animated GIF read back through giflib's decoder, and its frames put together as a viewer
// shows them: each frame's box painted over what the frames before it left, its transparent
// pixels leaving the pixel below as it was, so that each picture can be compared with the
// drawing at that moment.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace RenderTest {

struct TGifFrame {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Delay = 0;  // hundredths of a second
  std::int32_t Disposal = 0;
  std::int32_t Transparent = NO_TRANSPARENT_COLOR;
};

struct TDecodedGif {
  std::string Error;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool LoopsForever = false;
  std::vector<TGifFrame> Frames;
  /// The whole picture after each frame, 0xFFRRGGBB pixels row by row; 0 where no frame has
  /// painted yet.
  std::vector<std::vector<std::uint32_t>> Pictures;
};

inline TDecodedGif ReadGif(const std::string& path) {
  TDecodedGif decoded;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    decoded.Error = GifErrorString(error);
    return decoded;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    decoded.Error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return decoded;
  }
  decoded.Width = gif->SWidth;
  decoded.Height = gif->SHeight;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
          next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0) {
        decoded.LoopsForever = true;
      }
    }
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& desc = image.ImageDesc;
    decoded.Frames.push_back({desc.Left, desc.Top, desc.Width, desc.Height, control.DelayTime,
                              control.DisposalMode, control.TransparentColor});
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int index = image.RasterBits[y * desc.Width + x];
        if (index == control.TransparentColor) continue;
        const GifColorType colour = colours->Colors[index];
        picture[static_cast<std::size_t>((desc.Top + y) * gif->SWidth + desc.Left + x)] =
            0xFF000000u | std::uint32_t{colour.Red} << 16 | std::uint32_t{colour.Green} << 8 |
            colour.Blue;
      }
    }
    decoded.Pictures.push_back(picture);
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

}  // namespace RenderTest
