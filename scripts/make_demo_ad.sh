#!/usr/bin/env bash
# Draws the demo ad the game's demo ad network plays, and encodes it small enough to commit:
# six seconds of sky and sea, an iceberg with the bear on it and a boat rowing towards it,
# under a title and a call to play. Usage: scripts/make_demo_ad.sh [out.mp4]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-content/video/demo_ad.mp4}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
w=270 h=480 seconds=6 rate=24
# Everything is drawn with filters on plain colour sources; the boat rows with time (t).
filters="
drawbox=x=0:y=0:w=${w}:h=300:color=0x8fd3ff:t=fill,
drawbox=x=0:y=300:w=${w}:h=180:color=0x1f6fb2:t=fill,
drawbox=x=150:y=250:w=100:h=60:color=0xf2fbff:t=fill,
drawbox=x=185:y=222:w=30:h=28:color=0x8a5a2b:t=fill,
drawtext=fontfile=${font}:text='BEAR RESCUE':fontsize=30:fontcolor=white:borderw=3:bordercolor=0x0b3d66:x=(w-tw)/2:y=60,
drawtext=fontfile=${font}:text='Play now!':fontsize=24:fontcolor=0xffd23f:borderw=2:bordercolor=0x0b3d66:x=(w-tw)/2:y=410:enable='gt(t,2)'[scene];
color=c=0xe8742a:s=60x18:r=${rate}:d=${seconds}[hull];
color=c=0xffd23f:s=16x20:r=${rate}:d=${seconds}[rower];
[scene][hull]overlay=x='10+t*14':y=296[boat];
[boat][rower]overlay=x='30+t*14':y=276
"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=black:s=${w}x${h}:r=${rate}:d=${seconds}" \
  -filter_complex "[0]$(echo "$filters" | tr -d '\n')" -c:v libx264 -preset veryslow -crf 32 -pix_fmt yuv420p \
  -an -movflags +faststart "$out"
echo "$out: $(stat -c %s "$out") bytes"
