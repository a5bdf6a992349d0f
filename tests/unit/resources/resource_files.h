/*
 * Makes game assets on disk for tests: raw bytes, one-colour pictures, sprite sheets and short
 * tones, all generated at run time. Each writer builds the bytes of a file and ends in write,
 * which stores the plain file and, if asked, the scrambled twin made from the same bytes. Creating
 * the folder also points the shared FileUtils at it. That asset root is state of the whole
 * process, so only the folder created last is the one the game code reads from.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace resources_test {

// A fresh asset root in a temporary folder, removed with everything in it at the end. Files are
// written plain, and with `scrambled` also as their release-mode twin (NAME + "x").
class AssetFolder {
public:
    AssetFolder() : path_(folder_.path()) { engine::FileUtils::shared()->setAssetRoot(path_); }
    const std::string& path() const { return path_; }

    void write(const std::string& relative, const std::string& bytes, bool scrambled = false) const {
        put(relative, bytes);
        if (!scrambled) return;
        std::string twin = bytes;
        // XOR is its own inverse, so applying the same key to the twin gives the plain bytes back.
        for (char& c : twin) c = static_cast<char>(c ^ engine::FileUtils::scrambleKey());
        // The suffix follows the full name: level.plist gets the twin level.plistx, not a new
        // extension.
        put(relative + "x", twin);
    }
    void remove(const std::string& relative) const { ::remove((path_ + "/" + relative).c_str()); }

    // A PNG of one colour.
    void writePng(const std::string& relative, int width, int height, bool scrambled = false) const {
        // RGBA32 means the byte order R, G, B, A in memory on any machine.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
        // SDL_image saves to a named file here, so the picture passes through a scratch file and
        // is read back; write can then make both forms from the same bytes.
        std::string scratch = path_ + "/.scratch.png";
        IMG_SavePNG(surface, scratch.c_str());
        SDL_FreeSurface(surface);
        write(relative, readWhole(scratch), scrambled);
        ::remove(scratch.c_str());
    }

    // A sprite sheet NAME.plist beside NAME.png: frames of 8 × 8 pixels in a row.
    void writeSheet(const std::string& stem, const std::vector<std::string>& keys,
                    bool scrambled = false) const {
        std::string frames;
        int x = 0;
        for (const std::string& key : keys) {
            // Keys go into the XML unescaped, so they must not contain characters such as & or <.
            // The keys lock.png and 3.png get x 0 and x 8.
            frames += "<key>" + key + "</key><dict><key>x</key><integer>" + std::to_string(x) +
                      "</integer><key>y</key><integer>0</integer><key>w</key><integer>8</integer>"
                      "<key>h</key><integer>8</integer></dict>";
            x += 8;
        }
        write(
            stem + ".plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                frames + "</dict></dict></plist>",
            scrambled);
        // After the loop x is the width of the whole row: three keys give a 24 x 8 picture. With
        // no keys x is 0, and the maximum keeps the picture 8 pixels wide.
        writePng(stem + ".png", std::max(8, x), 8, scrambled);
    }

    // A short Ogg Vorbis tone (mono, 22050 Hz).
    void writeOgg(const std::string& relative, float seconds = 0.1f, bool scrambled = false) const {
        write(relative, encodeTone(seconds), scrambled);
    }

private:
    void put(const std::string& relative, const std::string& bytes) const { folder_.write(relative, bytes); }
    static std::string readWhole(const std::string& full) {
        std::string bytes;
        FILE* file = fopen(full.c_str(), "rb");
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
        fclose(file);
        return bytes;
    }
    // The libvorbis objects build on each other: info, then the analysis state, then the block.
    // They are set up in that order and cleared in reverse.
    static std::string encodeTone(float seconds) {
        const int rate = 22050;
        vorbis_info info;
        vorbis_info_init(&info);
        vorbis_encode_init_vbr(&info, 1, rate, 0.3f);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 1);
        std::string out;
        // libogg keeps a page's header and body in separate buffers; the file is simply the two in
        // turn, page after page.
        auto append = [&out](const ogg_page& page) {
            out.append(reinterpret_cast<const char*>(page.header), page.header_len);
            out.append(reinterpret_cast<const char*>(page.body), page.body_len);
        };
        ogg_packet header, commentPacket, codePacket;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentPacket);
        ogg_stream_packetin(&stream, &codePacket);
        // Flushing forces the three header packets out even if they do not fill a page, so the
        // audio starts on a page of its own, as Ogg Vorbis requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) append(page);
        // The default 0.1 seconds gives 2205 samples.
        int frames = static_cast<int>(seconds * rate);
        float** buffer = vorbis_analysis_buffer(&dsp, frames);
        for (int i = 0; i < frames; ++i) buffer[0][i] = 0.3f * std::sin(2 * M_PI * 440 * i / rate);
        vorbis_analysis_wrote(&dsp, frames);
        // Writing zero samples marks the end of the input. Without it the encoder would keep
        // waiting for more and the last blocks would not come out.
        vorbis_analysis_wrote(&dsp, 0);
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here: the block goes through the bitrate manager, and the
            // finished packets are fetched from there.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append(page);
            }
        }
        while (ogg_stream_flush(&stream, &page)) append(page);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        return out;
    }

    // Must stay declared before path_, which the constructor initialises from it; members are
    // initialised in the order of their declaration.
    TempFolder folder_;
    std::string path_;
};

}  // namespace resources_test
