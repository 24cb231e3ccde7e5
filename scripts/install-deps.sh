#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing,
# and the further packages named as arguments.
set -euo pipefail
pkgs=(cmake ninja-build g++ lld pkg-config ccache qt6-base-dev qt6-base-dev-tools
      libsqlcipher-dev libxlsxwriter-dev libexpat1-dev nettle-dev qtkeychain-qt6-dev
      qt6-translations-l10n sqlcipher fonts-liberation poppler-utils libxcb1-dev
      xvfb openbox metacity xfwm4 icewm fluxbox dbus-daemon xdotool x11-utils "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
