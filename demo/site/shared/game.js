// What the game saw, for the curious and for the client's tests.
window.lorvaneLog = { keys: [], rightDowns: 0, contextMenus: 0 };
const params = new URLSearchParams(location.search);
document.getElementById('server').textContent = params.get('server') || '-';
document.getElementById('step').textContent = params.get('step') || '1';
document.addEventListener('keydown', (e) => {
    lorvaneLog.keys.push(e.key);
    document.getElementById('keys').textContent = lorvaneLog.keys.slice(-12).join(' ');
});
document.addEventListener('mousedown', (e) => { if (e.button === 2) lorvaneLog.rightDowns++; });
document.addEventListener('contextmenu', () => { lorvaneLog.contextMenus++; });
document.getElementById('stage').focus();
// Greets the player at the client's tray icon, as a game's pages may; the close
// code tells how it went.
lorvaneBridge.send(lorvaneBridge.gamePort, `showTip#"${document.title}"#"欢迎进入游戏，祝您游戏愉快！"#1`)
    .then((code) => { lorvaneLog.tipClosed = code; });
