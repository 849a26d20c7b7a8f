#!/bin/sh
# Runs a program under a session bus of its own with an unlocked keyring
# daemon on it, as a desktop session has.
set -eu
eval "$(printf 'tallomir-test' | gnome-keyring-daemon --unlock --components=secrets | sed 's/^/export /')"
exec "$@"
