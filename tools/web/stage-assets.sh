#!/usr/bin/env bash
# Lays out the browser build's assets, made by the native build, in one folder that the browser build
# packs as its /assets:
#   the game's data files as they are (config, menus, templates, texts, anims, the SVG sources, which name
#   the pictures), the pictures rasterised at the canvas's two drawing scales (baked/), the sound clips
#   as Ogg Vorbis (audio/) and the font (fonts/).
# Usage: stage-assets.sh SOURCE_DIR NATIVE_BUILD_DIR OUT_DIR CANVAS_WIDTH CANVAS_HEIGHT FONT
set -euo pipefail

src=$1 native=$2 out=$3 width=$4 height=$5 font=$6
staging="$out.part"
rm -rf "$staging"
mkdir -p "$staging"

for d in config menus templates text anims art; do cp -r "$src/assets/$d" "$staging/$d"; done

# The scales TextureCache asks for on a canvas of this size: the menus' (1080 x 1920 reference) and the
# pond's (16 world units tall, 100 natural units each), in its 1/32 buckets.
buckets=$(python3 -c "
import math, sys
w, h = float(sys.argv[1]), float(sys.argv[2])
scales = {min(w / 1080, h / 1920), h / 16 / 100}
print(' '.join(str(max(1, math.ceil(s * 32 - 0.01))) for s in sorted(scales)))" "$width" "$height")
"$native/bin/floatmere_bake_art" "$src/assets" "$staging/baked" $buckets

# Mono clips at quality 3 (about 80 kbit/s): a tenth of the WAV size, the clips sound the same.
mkdir -p "$staging/audio"
(cd "$native/share/floatmere/audio" && find . -name '*.wav' -print0) | while IFS= read -r -d '' clip; do
  mkdir -p "$staging/audio/$(dirname "$clip")"
  oggenc --quiet -q 3 -o "$staging/audio/${clip%.wav}.ogg" "$native/share/floatmere/audio/$clip"
done

mkdir -p "$staging/fonts"
cp "$font" "$staging/fonts/"

rm -rf "$out"
mv "$staging" "$out"
echo "web assets staged in $out (pictures at scale buckets $buckets)"
