// The client's page bridge, as a page reaches it: a WebSocket to the window's
// listener on 127.0.0.1, one command per text message, each reply one binary
// message in GBK. The game window listens on 10803 and the launcher on 3581
// (?bridge=PORT in a game page's address names another game port).
const lorvaneBridge = {
    gamePort: Number(new URLSearchParams(location.search).get('bridge')) || 10803,
    launcherPort: 3581,

    // Sends one command and closes; resolves with the close code once closed
    // (1000: sent; 1002: the command failed; 1006: nothing listens, or refused).
    send(port, command) {
        return new Promise((resolve) => {
            const socket = new WebSocket(`ws://127.0.0.1:${port}`);
            socket.onopen = () => {
                socket.send(command);
                socket.close();
            };
            socket.onclose = (event) => resolve(event.code);
        });
    },

    // Sends one command and resolves with its reply's text, or with null when
    // the connection ends without one.
    ask(port, command) {
        return new Promise((resolve) => {
            const socket = new WebSocket(`ws://127.0.0.1:${port}`);
            socket.binaryType = 'arraybuffer';
            socket.onopen = () => socket.send(command);
            socket.onmessage = (event) => {
                resolve(new TextDecoder('gbk').decode(event.data));
                socket.close();
            };
            socket.onclose = () => resolve(null);
        });
    },
};
