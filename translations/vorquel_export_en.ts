<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::ExportText</name>
    <message>
        <source>Il grafico è vuoto: non c&apos;è nulla da salvare.</source>
        <translation>The graph is empty: there is nothing to save.</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Con titolo e legenda</source>
        <translation>With title and legend</translation>
    </message>
    <message>
        <source>Salva immagine</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Immagine PNG (*.png);;Disegno vettoriale SVG (*.svg)</source>
        <translation>PNG image (*.png);;SVG vector drawing (*.svg)</translation>
    </message>
    <message>
        <source>il disegno non è riuscito</source>
        <translation>the drawing failed</translation>
    </message>
    <message>
        <source>Esporta dati</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>Dati CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>Esportazione dei dati…</source>
        <translation>Exporting the data…</translation>
    </message>
    <message>
        <source>errore di scrittura</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Salva immagine…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Esporta dati (CSV)…</source>
        <translation>Export data (CSV)…</translation>
    </message>
    <message>
        <source>Pagina %1 di %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Sostituire &quot;%1&quot;?
Il file esiste già e verrà sovrascritto.</source>
        <translation>Replace &quot;%1&quot;?
The file already exists and will be overwritten.</translation>
    </message>
    <message>
        <source>la cartella non esiste</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>c&apos;è una cartella con questo nome</source>
        <translation>there is a folder with this name</translation>
    </message>
    <message>
        <source>permesso negato nella cartella</source>
        <translation>permission denied in the folder</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>spazio su disco o risorse esaurite</source>
        <translation>out of disk space or resources</translation>
    </message>
    <message>
        <source>il file non può essere aperto</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>non è un file normale ma una periferica, una pipe o un socket, e non viene sostituito</source>
        <translation>is not a regular file but a device, a pipe or a socket, and is not replaced</translation>
    </message>
    <message>
        <source>Impossibile salvare il file &quot;%1&quot;: %2.</source>
        <translation>Cannot save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>ngspice non ha scritto il file dei dati</source>
        <translation>ngspice did not write the data file</translation>
    </message>
    <message>
        <source>il file dei dati non è un file normale</source>
        <translation>the data file is not a regular file</translation>
    </message>
    <message>
        <source>il file dei dati supera i 64 MiB</source>
        <translation>the data file is larger than 64 MiB</translation>
    </message>
    <message>
        <source>il file dei dati non si legge</source>
        <translation>the data file cannot be read</translation>
    </message>
    <message>
        <source>la cartella temporanea non è scrivibile</source>
        <translation>the temporary folder is not writable</translation>
    </message>
    <message>
        <source>ngspice non è installato. Per installarlo: sudo apt install ngspice</source>
        <translation>ngspice is not installed. To install it: sudo apt install ngspice</translation>
    </message>
    <message>
        <source>ngspice non ha finito entro 30 secondi ed è stato fermato</source>
        <translation>ngspice did not finish within 30 seconds and was stopped</translation>
    </message>
    <message>
        <source>ngspice non ha finito entro 30 secondi ed è stato fermato: %1</source>
        <translation>ngspice did not finish within 30 seconds and was stopped: %1</translation>
    </message>
    <message>
        <source>I dati scritti da ngspice non si possono leggere</source>
        <translation>The data written by ngspice cannot be read</translation>
    </message>
    <message>
        <source>I dati scritti da ngspice non si possono leggere: %1</source>
        <translation>The data written by ngspice cannot be read: %1</translation>
    </message>
    <message>
        <source>Verifica con ngspice annullata.</source>
        <translation>Check with ngspice cancelled.</translation>
    </message>
    <message>
        <source>ngspice non è riuscito a simulare il circuito</source>
        <translation>ngspice could not simulate the circuit</translation>
    </message>
    <message>
        <source>ngspice non è riuscito a simulare il circuito: %1</source>
        <translation>ngspice could not simulate the circuit: %1</translation>
    </message>
    <message>
        <source>I dati scritti da ngspice non bastano per un confronto: %1 punti confrontabili su %2 attesi (%3 letti). Un punto vale se frequenza e modulo sono positivi e finiti e la risposta del circuito vi è definita.</source>
        <translation>The data written by ngspice are too few for a comparison: %1 comparable points of %2 expected (%3 read). A point counts when its frequency and magnitude are positive and finite and the circuit&apos;s response is defined there.</translation>
    </message>
    <message>
        <source>Scarto massimo rispetto a ngspice: %1 dB, %2°</source>
        <translation>Largest deviation from ngspice: %1 dB, %2°</translation>
    </message>
</context>
</TS>
