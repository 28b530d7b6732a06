#!/bin/sh
# Runs a command with a full volume of its own: a 1 MiB tmpfs mounted for it
# (only root may), named to the test by TOV_FULL_VOLUME as a Wine path.
# Without the mount the variable stays unset and the test skips itself.
dir=$(mktemp -d "${TMPDIR:-/tmp}/tov_small.XXXXXX") || exit 1
mounted=0
cleanup() {
  [ "$mounted" = 1 ] && umount "$dir"
  rmdir "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
if mount -t tmpfs -o size=1m tmpfs "$dir" 2>/dev/null; then
  mounted=1
  TOV_FULL_VOLUME="Z:$(printf '%s' "$dir" | tr '/' '\\')"
  export TOV_FULL_VOLUME
fi
"$@"
