#!/bin/sh
# Installs the Debian packages the build needs, when any is missing. Run as root, or it
# prints the apt-get line to run and stops.
set -e
PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra xvfb xauth libx11-dev libgl1-mesa-dri libxtst6"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "kelvora: missing packages; run this, then try again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
  exit 1
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$missing
