<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AboutApp</name>
    <message>
        <source>Tallomir</source>
        <translation>Tallomir</translation>
    </message>
    <message>
        <source>tallomir text</source>
        <translation>texto do Tallomir</translation>
    </message>
    <message>
        <source>tallomir link</source>
        <translation>link do Tallomir</translation>
    </message>
    <message>
        <source>Copyright © 2018 Brantova. All rights reserved.</source>
        <translation>Copyright © 2018 Brantova. Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message>
        <source>%1 for %2
Version %3, Build %4</source>
        <translation>%1 para %2
Versão %3, Build %4</translation>
    </message>
    <message>
        <source>&lt;a href=&apos;%1&apos;&gt;%2&lt;/a&gt;</source>
        <translation>&lt;a href=&apos;%1&apos;&gt;%2&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>ActionList</name>
    <message>
        <source>Sync</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Sync web registrations.</source>
        <translation>Sincronizar os cadastros feitos pela web.</translation>
    </message>
    <message>
        <source>Sync Roster</source>
        <translation>Sincronizar lista de alunos</translation>
    </message>
    <message>
        <source>Sync roster.</source>
        <translation>Sincronizar a lista de alunos.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import roster file.</source>
        <translation>Importar arquivo de lista de alunos.</translation>
    </message>
    <message>
        <source>Students</source>
        <translation>Alunos</translation>
    </message>
    <message>
        <source>View unregistered students.</source>
        <translation>Ver alunos não cadastrados.</translation>
    </message>
    <message>
        <source>Sync Scores</source>
        <translation>Sincronizar notas</translation>
    </message>
    <message>
        <source>Sync scores.</source>
        <translation>Sincronizar as notas.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Change selected course settings.</source>
        <translation>Alterar as configurações do curso selecionado.</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Relatórios</translation>
    </message>
    <message>
        <source>Generate spreadsheet reports, choosing from a list of available summaries.</source>
        <translation>Gerar relatórios em planilha, escolhendo entre os resumos disponíveis.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export session data to a CSV file.</source>
        <translation>Exportar os dados da sessão para um arquivo CSV.</translation>
    </message>
    <message>
        <source>Upload Scores</source>
        <translation>Enviar notas</translation>
    </message>
    <message>
        <source>Upload Scores.</source>
        <translation>Enviar as notas.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumo</translation>
    </message>
    <message>
        <source>Session Summary.</source>
        <translation>Resumo da sessão.</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Pontuação</translation>
    </message>
    <message>
        <source>Session Scoring.</source>
        <translation>Pontuação da sessão.</translation>
    </message>
    <message>
        <source>&amp;Start/ stop polling</source>
        <translation>&amp;Iniciar/ encerrar votação</translation>
    </message>
    <message>
        <source>Start/ stop polling</source>
        <translation>Iniciar/ encerrar votação</translation>
    </message>
    <message>
        <source>Show/ hide &amp;chart</source>
        <translation>Mostrar/ ocultar &amp;gráfico</translation>
    </message>
    <message>
        <source>Show/ hide results</source>
        <translation>Mostrar/ ocultar resultados</translation>
    </message>
    <message>
        <source>&amp;Anonymous polling</source>
        <translation>Votação &amp;anônima</translation>
    </message>
    <message>
        <source>&amp;Loan clicker</source>
        <translation>&amp;Emprestar controle</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>Increase timer</source>
        <translation>Aumentar o tempo</translation>
    </message>
    <message>
        <source>Decrease timer</source>
        <translation>Diminuir o tempo</translation>
    </message>
    <message>
        <source>&amp;Horizontal bars</source>
        <translation>Barras &amp;horizontais</translation>
    </message>
    <message>
        <source>Select next &amp;answer</source>
        <translation>Selecionar próxima &amp;resposta</translation>
    </message>
    <message>
        <source>&amp;Course settings</source>
        <translation>&amp;Configurações do curso</translation>
    </message>
    <message>
        <source>&amp;Minimize toolbar</source>
        <translation>&amp;Minimizar barra de ferramentas</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Stop&amp;watch mode</source>
        <translation>Modo &amp;cronômetro</translation>
    </message>
    <message>
        <source>M&amp;aximize Toolbar</source>
        <translation>M&amp;aximizar barra de ferramentas</translation>
    </message>
    <message>
        <source>M&amp;inimize Toolbar</source>
        <translation>M&amp;inimizar barra de ferramentas</translation>
    </message>
    <message>
        <source>&amp;Close toolbar</source>
        <translation>&amp;Fechar barra de ferramentas</translation>
    </message>
    <message>
        <source>Scan selected frequency</source>
        <translation>Verificar a frequência selecionada</translation>
    </message>
    <message>
        <source>Add a new course...</source>
        <translation>Adicionar um novo curso...</translation>
    </message>
    <message>
        <source>Roll call registration</source>
        <translation>Cadastro por chamada</translation>
    </message>
    <message>
        <source>&amp;Run all demographics</source>
        <translation>E&amp;xecutar todas as perguntas demográficas</translation>
    </message>
    <message>
        <source>&amp;Select demographics question</source>
        <translation>&amp;Selecionar pergunta demográfica</translation>
    </message>
    <message>
        <source>Active session statistics</source>
        <translation>Estatísticas da sessão ativa</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Idade</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>Filhos</translation>
    </message>
    <message>
        <source>Sexual Orientation</source>
        <translation>Orientação sexual</translation>
    </message>
    <message>
        <source>&amp;%1, %2</source>
        <translation>&amp;%1, %2</translation>
    </message>
    <message>
        <source>&amp;%1. %2</source>
        <translation>&amp;%1. %2</translation>
    </message>
</context>
<context>
    <name>ActiveSessionStatistics</name>
    <message>
        <source>Active Session Statistics</source>
        <translation>Estatísticas da sessão ativa</translation>
    </message>
    <message>
        <source>Total Losses of Votes</source>
        <translation>Total de votos perdidos</translation>
    </message>
    <message>
        <source>Total Received Votes after Polling Stopped</source>
        <translation>Total de votos recebidos após o encerramento da votação</translation>
    </message>
    <message>
        <source>Session Received Vote History File</source>
        <translation>Arquivo de histórico de votos recebidos na sessão</translation>
    </message>
    <message>
        <source>Vote Lost Between Sequence Numbers</source>
        <translation>Votos perdidos entre números de sequência</translation>
    </message>
    <message>
        <source>Total Counted Votes</source>
        <translation>Total de votos contabilizados</translation>
    </message>
    <message>
        <source>Session Name</source>
        <translation>Nome da sessão</translation>
    </message>
    <message>
        <source>Total Received Votes</source>
        <translation>Total de votos recebidos</translation>
    </message>
</context>
<context>
    <name>AddClickerID</name>
    <message>
        <source>Add Clicker ID</source>
        <translation>Adicionar ID de controle</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add new remote ID:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Adicionar novo ID de controle:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Invalid entry. Please try again.</source>
        <translation>Entrada inválida. Tente novamente.</translation>
    </message>
    <message>
        <source>Duplicate entry. Please try again.</source>
        <translation>Entrada duplicada. Tente novamente.</translation>
    </message>
</context>
<context>
    <name>AllCoursesTallomirGoSettings</name>
    <message>
        <source>You can disable your other Tallomir GO courses from this list. Other changes, including enabling Tallomir GO, must be done from the Course Settings window for that course.</source>
        <translation>Nesta lista você pode desativar seus outros cursos do Tallomir GO. As demais alterações, inclusive a ativação do Tallomir GO, devem ser feitas na janela Configurações do curso correspondente.</translation>
    </message>
    <message>
        <source>Other Tallomir GO courses</source>
        <translation>Outros cursos do Tallomir GO</translation>
    </message>
    <message>
        <source>Manage Tallomir Courses</source>
        <translation>Gerenciar cursos do Tallomir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Disable Course(s)</source>
        <translation>Desativar curso(s)</translation>
    </message>
</context>
<context>
    <name>AllCoursesTallomirVornSettings</name>
    <message>
        <source>You can disable your other Tallomir GO courses from this list. Other changes, including enabling Tallomir GO, must be done from the Course Settings window for that course.</source>
        <translation>Nesta lista você pode desativar seus outros cursos do Tallomir GO. As demais alterações, inclusive a ativação do Tallomir GO, devem ser feitas na janela Configurações do curso correspondente.</translation>
    </message>
    <message>
        <source>Other Tallomir GO courses</source>
        <translation>Outros cursos do Tallomir GO</translation>
    </message>
    <message>
        <source>Manage Tallomir Courses</source>
        <translation>Gerenciar cursos do Tallomir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Disable Course(s)</source>
        <translation>Desativar curso(s)</translation>
    </message>
</context>
<context>
    <name>BBIntegrator</name>
    <message>
        <source>Blackboard is configured to use SSO. Contact your Blackboard administrator for assistance.</source>
        <translation>O Blackboard está configurado para usar SSO. Entre em contato com o administrador do Blackboard para obter ajuda.</translation>
    </message>
    <message>
        <source>The Blackboard credentials you entered were not recognized. Please check your credentials and try again</source>
        <translation>As credenciais do Blackboard informadas não foram reconhecidas. Verifique suas credenciais e tente novamente</translation>
    </message>
    <message>
        <source>The Blackboard course id was not recognized. Please check your course exists in blackboard and try again</source>
        <translation>O ID do curso no Blackboard não foi reconhecido. Verifique se o curso existe no Blackboard e tente novamente</translation>
    </message>
    <message>
        <source>No data found to upload.</source>
        <translation>Nenhum dado encontrado para enviar.</translation>
    </message>
    <message>
        <source>No roster found</source>
        <translation>Nenhuma lista de alunos encontrada</translation>
    </message>
</context>
<context>
    <name>BaseDisplayPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Multiple choice display</source>
        <translation>Exibição de múltipla escolha</translation>
    </message>
    <message>
        <source>Show the percentage of votes for each answer choice</source>
        <translation>Mostrar a porcentagem de votos de cada alternativa</translation>
    </message>
    <message>
        <source>Show the number of votes for each answer choice</source>
        <translation>Mostrar o número de votos de cada alternativa</translation>
    </message>
    <message>
        <source>Show the percentage and number of votes for each answer choice (alternating)</source>
        <translation>Mostrar a porcentagem e o número de votos de cada alternativa (alternando)</translation>
    </message>
    <message>
        <source>Alternate the display every</source>
        <translation>Alternar a exibição a cada</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>Numeric response display</source>
        <translation>Exibição de resposta numérica</translation>
    </message>
    <message>
        <source>Show the top</source>
        <translation>Mostrar as</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>responses and update the display every</source>
        <translation>respostas mais votadas e atualizar a exibição a cada</translation>
    </message>
    <message>
        <source>Show the percentage of votes for each response</source>
        <translation>Mostrar a porcentagem de votos de cada resposta</translation>
    </message>
    <message>
        <source>Show the number of votes for each response</source>
        <translation>Mostrar o número de votos de cada resposta</translation>
    </message>
    <message>
        <source>Short answer display</source>
        <translation>Exibição de resposta curta</translation>
    </message>
</context>
<context>
    <name>Branding</name>
    <message>
        <source>Mobile</source>
        <translation>Celular</translation>
    </message>
</context>
<context>
    <name>CanvasIntegrator</name>
    <message>
        <source>Upload grades process aborted. Previously uploaded data is still being processed by the server. Please wait a few minutes and try again.</source>
        <translation>Envio de notas cancelado. Os dados enviados anteriormente ainda estão sendo processados pelo servidor. Aguarde alguns minutos e tente novamente.</translation>
    </message>
    <message>
        <source>There was an error validating the Authentication token, Please verify that the token is still valid and you are enrolled as a Teacher in at least one course in Canvas.</source>
        <translation>Ocorreu um erro ao validar o token de autenticação. Verifique se o token ainda é válido e se você está inscrito como professor em pelo menos um curso no Canvas.</translation>
    </message>
    <message>
        <source>Fetching Assignments from server</source>
        <translation>Buscando atividades no servidor</translation>
    </message>
    <message>
        <source>Processing Assignments</source>
        <translation>Processando atividades</translation>
    </message>
    <message>
        <source>Verifying Assignments</source>
        <translation>Verificando atividades</translation>
    </message>
    <message>
        <source>%1 Of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Uploaded points possible less than existing points possible in LMS</source>
        <translation>A pontuação máxima enviada é menor que a pontuação máxima já existente no LMS</translation>
    </message>
    <message>
        <source>Syncing assignments with Canvas</source>
        <translation>Sincronizando atividades com o Canvas</translation>
    </message>
    <message>
        <source>Uploaded score less than existing score in LMS</source>
        <translation>A nota enviada é menor que a nota já existente no LMS</translation>
    </message>
    <message>
        <source>Possible Points in LMS:%1, Possible points uploaded: %2</source>
        <translation>Pontuação máxima no LMS: %1, pontuação máxima enviada: %2</translation>
    </message>
    <message>
        <source>LMS Score: %1</source>
        <translation>Nota no LMS: %1</translation>
    </message>
    <message>
        <source>Tallomir score: %1</source>
        <translation>Nota no Tallomir: %1</translation>
    </message>
</context>
<context>
    <name>ChartContainer</name>
    <message>
        <source>No demographics data available.</source>
        <translation>Não há dados demográficos disponíveis.</translation>
    </message>
    <message>
        <source>In order to filter responses by the demographics categories, you first need to collect the information from your audience. You can do that by running the demographic questions from the settings button on the main toolbar.</source>
        <translation>Para filtrar as respostas pelas categorias demográficas, primeiro é preciso coletar essas informações do público. Para isso, execute as perguntas demográficas pelo botão de configurações da barra de ferramentas principal.</translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation>Pergunta %1</translation>
    </message>
    <message>
        <source>Results Chart</source>
        <translation>Gráfico de resultados</translation>
    </message>
    <message>
        <source>Votes: 0</source>
        <translation>0 votos</translation>
    </message>
    <message numerus="yes">
        <source>Votes: %n</source>
        <translation>
            <numerusform>%n voto</numerusform>
            <numerusform>%n votos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChartWebKit</name>
    <message>
        <source>Answer</source>
        <translation>Resposta</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Nenhuma]</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Caracteres</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Bar Chart - Vertical</source>
        <translation>Gráfico de barras - vertical</translation>
    </message>
    <message>
        <source>Bar Chart - Horizontal</source>
        <translation>Gráfico de barras - horizontal</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histograma</translation>
    </message>
    <message>
        <source>Number of bins</source>
        <translation>Número de intervalos</translation>
    </message>
    <message>
        <source>Demographics</source>
        <translation>Dados demográficos</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Mean  = </source>
        <translation>Média = </translation>
    </message>
    <message>
        <source>Std dev = </source>
        <translation>Desvio padrão = </translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>CommandAvailability</name>
    <message>
        <source>Not available in this version</source>
        <translation>Não disponível nesta versão</translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Informe um endereço de e-mail válido.</translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation>Não foi possível conectar ao Vorn. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Account not found. Check your email and password.</source>
        <translation>Conta não encontrada. Verifique seu e-mail e sua senha.</translation>
    </message>
</context>
<context>
    <name>CorrectAnswersDialog</name>
    <message>
        <source>Correct Answer</source>
        <translation>Resposta correta</translation>
    </message>
    <message>
        <source>Select all the student responses that are correct.</source>
        <translation>Selecione todas as respostas dos alunos que estão corretas.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Outra</translation>
    </message>
    <message>
        <source>[ Other Response ]</source>
        <translation>[ Outra resposta ]</translation>
    </message>
</context>
<context>
    <name>CourseDetails</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Institution:</source>
        <translation>Instituição:</translation>
    </message>
    <message>
        <source>color: gray;</source>
        <translation>color: gray;</translation>
    </message>
    <message>
        <source>Start Date:</source>
        <translation>Data de início:</translation>
    </message>
    <message>
        <source>Course Name:</source>
        <translation>Nome do curso:</translation>
    </message>
    <message>
        <source>End Date:</source>
        <translation>Data de término:</translation>
    </message>
    <message>
        <source>Course Discipline:</source>
        <translation>Área do curso:</translation>
    </message>
    <message>
        <source>Meeting Times:</source>
        <translation>Horários das aulas:</translation>
    </message>
    <message>
        <source>Course ID:</source>
        <translation>ID do curso:</translation>
    </message>
    <message>
        <source>Term:</source>
        <translation>Período letivo:</translation>
    </message>
</context>
<context>
    <name>CourseModel</name>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to create course sub-folders.</source>
        <translation>Não foi possível criar as subpastas do curso.</translation>
    </message>
</context>
<context>
    <name>CreateCourseDialog</name>
    <message>
        <source>Course name cannot be blank.</source>
        <translation>O nome do curso não pode ficar em branco.</translation>
    </message>
    <message numerus="yes">
        <source>Course name is too long (max %n bytes).</source>
        <translation>
            <numerusform>O nome do curso é longo demais (máximo de %n byte).</numerusform>
            <numerusform>O nome do curso é longo demais (máximo de %n bytes).</numerusform>
        </translation>
    </message>
    <message>
        <source>Course already exists.</source>
        <translation>O curso já existe.</translation>
    </message>
    <message>
        <source>Course name holds a character that is not allowed.</source>
        <translation>O nome do curso contém um caractere não permitido.</translation>
    </message>
    <message>
        <source>Create a New Course</source>
        <translation>Criar um novo curso</translation>
    </message>
    <message>
        <source>Course Name:</source>
        <translation>Nome do curso:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>This name does not need to match the official course name in your LMS.
You can always change your Course Name later in Course Settings.</source>
        <translation>Este nome não precisa ser igual ao nome oficial do curso no seu LMS.
Você pode alterar o nome do curso depois, em Configurações do curso.</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to create course folder.</source>
        <translation>Não foi possível criar a pasta do curso.</translation>
    </message>
    <message>
        <source>Unable to save roster file.</source>
        <translation>Não foi possível salvar o arquivo da lista de alunos.</translation>
    </message>
    <message>
        <source>Unable to create course sub-folders.</source>
        <translation>Não foi possível criar as subpastas do curso.</translation>
    </message>
</context>
<context>
    <name>CreateInstructorAccount</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Create your Tallomir account to enable Tallomir Vorn</source>
        <translation>Crie sua conta do Tallomir para ativar o Tallomir Vorn</translation>
    </message>
    <message>
        <source>Primary Institution*:</source>
        <translation>Instituição principal*:</translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation>Não encontrou sua instituição?</translation>
    </message>
    <message>
        <source>Primary Discipline:</source>
        <translation>Área principal:</translation>
    </message>
    <message>
        <source>First Name*:</source>
        <translation>Nome*:</translation>
    </message>
    <message>
        <source>Last Name*:</source>
        <translation>Sobrenome*:</translation>
    </message>
    <message>
        <source>Email*:</source>
        <translation>E-mail*:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Password*:</source>
        <translation>Senha*:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>8 characters</source>
        <translation>8 caracteres</translation>
    </message>
    <message>
        <source>Uppercase letter</source>
        <translation>Letra maiúscula</translation>
    </message>
    <message>
        <source>Lowercase letter</source>
        <translation>Letra minúscula</translation>
    </message>
    <message>
        <source>Number or special character</source>
        <translation>Número ou caractere especial</translation>
    </message>
    <message>
        <source>Confirm Password*:</source>
        <translation>Confirmar senha*:</translation>
    </message>
    <message>
        <source>I agree to the Privacy Policy and Terms of Use.</source>
        <translation>Concordo com a Política de Privacidade e os Termos de Uso.</translation>
    </message>
    <message>
        <source>*Required</source>
        <translation>*Obrigatório</translation>
    </message>
    <message>
        <source>color: red</source>
        <translation>color: red</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de Privacidade</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Termos de Uso</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>Select a Discipline</source>
        <translation>Selecione uma área</translation>
    </message>
    <message>
        <source>Please enter a valid e-mail address.</source>
        <translation>Informe um endereço de e-mail válido.</translation>
    </message>
    <message>
        <source>Password must be at least 8 characters.</source>
        <translation>A senha deve ter pelo menos 8 caracteres.</translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation>As senhas não coincidem.</translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation>Não foi possível conectar ao Vorn. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>I agree to the %1 and %2.</source>
        <translation>Concordo com a %1 e os %2.</translation>
    </message>
</context>
<context>
    <name>CreateQuestion</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Question Title:</source>
        <translation>Título da pergunta:</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>Question:</source>
        <translation>Pergunta:</translation>
    </message>
    <message>
        <source>300</source>
        <translation>300</translation>
    </message>
    <message>
        <source>A:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>C:</source>
        <translation>C:</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>E:</source>
        <translation>E:</translation>
    </message>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel? Your changes will be lost if you don&apos;t save them.</source>
        <translation>Tem certeza de que deseja cancelar? Suas alterações serão perdidas se não forem salvas.</translation>
    </message>
    <message>
        <source>Don&apos;t Cancel</source>
        <translation>Não cancelar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save and Add to List</source>
        <translation>Salvar e adicionar à lista</translation>
    </message>
    <message>
        <source>Create New Question</source>
        <translation>Criar nova pergunta</translation>
    </message>
    <message>
        <source>This question title is already being used. If you choose to save, you will have multiple questions with the same title. Are you sure you want to continue?</source>
        <translation>Este título de pergunta já está sendo usado. Se você salvar, haverá várias perguntas com o mesmo título. Tem certeza de que deseja continuar?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
</context>
<context>
    <name>D2LIntegrator</name>
    <message>
        <source>A Desire2Learn sign-in is already waiting for the browser.</source>
        <translation>Um login no Desire2Learn já está aguardando o navegador.</translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in could not start: port %1 of this computer is in use. Close the program that uses it and try again.</source>
        <translation>Não foi possível iniciar o login no Desire2Learn: a porta %1 deste computador está em uso. Feche o programa que a está usando e tente novamente.</translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in page could not be opened in a browser.</source>
        <translation>Não foi possível abrir a página de login do Desire2Learn em um navegador.</translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in did not complete in time. Sign in again.</source>
        <translation>O login no Desire2Learn não foi concluído a tempo. Faça login novamente.</translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in was cancelled.</source>
        <translation>O login no Desire2Learn foi cancelado.</translation>
    </message>
    <message>
        <source>Uploaded points possible less than existing points possible in LMS</source>
        <translation>A pontuação máxima enviada é menor que a pontuação máxima já existente no LMS</translation>
    </message>
    <message>
        <source>Uploaded score less than existing score in LMS</source>
        <translation>A nota enviada é menor que a nota já existente no LMS</translation>
    </message>
    <message>
        <source>Preparing the Desire2Learn grade items</source>
        <translation>Preparando os itens de nota do Desire2Learn</translation>
    </message>
    <message>
        <source>Possible Points in LMS:%1, Possible points uploaded: %2</source>
        <translation>Pontuação máxima no LMS: %1, pontuação máxima enviada: %2</translation>
    </message>
    <message>
        <source>LMS Score: %1</source>
        <translation>Nota no LMS: %1</translation>
    </message>
    <message>
        <source>Tallomir score: %1</source>
        <translation>Nota no Tallomir: %1</translation>
    </message>
    <message>
        <source>The sections of some courses could not be read from the LMS, so those courses are listed without their sections. Please try again later.</source>
        <translation>Não foi possível ler do LMS as seções de alguns cursos; esses cursos aparecem sem as suas seções. Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>DemographicsPage</name>
    <message>
        <source>Are you sure you want to delete?</source>
        <translation>Tem certeza de que deseja excluir?</translation>
    </message>
    <message>
        <source>Questions that are deleted will be permanently removed from Tallomir Classic.</source>
        <translation>As perguntas excluídas serão removidas permanentemente do Tallomir Classic.</translation>
    </message>
    <message>
        <source>Do not ask me again</source>
        <translation>Não perguntar novamente</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Removing questions from your Selected Question list will delete any associated polling results. Are you sure you want to continue?</source>
        <translation>Remover perguntas da sua lista de perguntas selecionadas excluirá os resultados de votação associados a elas. Tem certeza de que deseja continuar?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>No question selected.</source>
        <translation>Nenhuma pergunta selecionada.</translation>
    </message>
    <message>
        <source>Please select a question to edit and then try again.</source>
        <translation>Selecione uma pergunta para editar e tente novamente.</translation>
    </message>
    <message>
        <source>Please select a question to be deleted and try again.</source>
        <translation>Selecione uma pergunta para excluir e tente novamente.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Available Questions:</source>
        <translation>Perguntas disponíveis:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nova</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Selected Questions:</source>
        <translation>Perguntas selecionadas:</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Mover para cima</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Mover para baixo</translation>
    </message>
    <message>
        <source>Auto advance questions every:</source>
        <translation>Avançar as perguntas automaticamente a cada:</translation>
    </message>
    <message>
        <source>(min:sec)</source>
        <translation>(min:s)</translation>
    </message>
</context>
<context>
    <name>DemographicsResultsChartPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>DisableVornPolling</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Are you sure you want to disable VORN Polling?</source>
        <translation>Tem certeza de que deseja desativar a votação pelo Vorn?</translation>
    </message>
    <message>
        <source>This course will be removed from VORN Polling and archived on our servers. Students will still have access to this course on their devices but will not be able to join sessions.</source>
        <translation>Este curso será removido da votação pelo Vorn e arquivado em nossos servidores. Os alunos continuarão tendo acesso ao curso em seus dispositivos, mas não poderão entrar nas sessões.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Error&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Erro&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation>Não foi possível conectar ao Vorn. Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>DiskWriteErrorMessage</name>
    <message>
        <source>&lt;div&gt;&lt;small&gt;%1&lt;/small&gt;&lt;/div&gt;&lt;div&gt;&lt;small&gt;Chances are that:&lt;ul&gt;&lt;li&gt;you do not have permission to write to the disk,&lt;/li&gt;&lt;li&gt;or the disk is full.&lt;/li&gt;&lt;/ul&gt;&lt;/small&gt;&lt;/div&gt;&lt;div&gt;Course folder: %2&lt;/div&gt;&lt;br /&gt;&lt;div&gt;&lt;small&gt;Please change your tallomir folder location or check with your system administrator.&lt;br /&gt;Tallomir must now close.&lt;/small&gt;&lt;/div&gt;</source>
        <translation>&lt;div&gt;&lt;small&gt;%1&lt;/small&gt;&lt;/div&gt;&lt;div&gt;&lt;small&gt;Provavelmente:&lt;ul&gt;&lt;li&gt;você não tem permissão para gravar no disco,&lt;/li&gt;&lt;li&gt;ou o disco está cheio.&lt;/li&gt;&lt;/ul&gt;&lt;/small&gt;&lt;/div&gt;&lt;div&gt;Pasta do curso: %2&lt;/div&gt;&lt;br /&gt;&lt;div&gt;&lt;small&gt;Altere o local da pasta do Tallomir ou fale com o administrador do sistema.&lt;br /&gt;O Tallomir precisa ser fechado agora.&lt;/small&gt;&lt;/div&gt;</translation>
    </message>
</context>
<context>
    <name>EditInstructorAccount</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Edit your Tallomir account</source>
        <translation>Editar sua conta do Tallomir</translation>
    </message>
    <message>
        <source>Primary Institution*:</source>
        <translation>Instituição principal*:</translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation>Não encontrou sua instituição?</translation>
    </message>
    <message>
        <source>Primary Discipline:</source>
        <translation>Área principal:</translation>
    </message>
    <message>
        <source>First Name*:</source>
        <translation>Nome*:</translation>
    </message>
    <message>
        <source>Last Name*:</source>
        <translation>Sobrenome*:</translation>
    </message>
    <message>
        <source>Email*:</source>
        <translation>E-mail*:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Current Password*:</source>
        <translation>Senha atual*:</translation>
    </message>
    <message>
        <source>New Password*:</source>
        <translation>Nova senha*:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>8 characters</source>
        <translation>8 caracteres</translation>
    </message>
    <message>
        <source>Uppercase letter</source>
        <translation>Letra maiúscula</translation>
    </message>
    <message>
        <source>Lowercase letter</source>
        <translation>Letra minúscula</translation>
    </message>
    <message>
        <source>Number or special character</source>
        <translation>Número ou caractere especial</translation>
    </message>
    <message>
        <source>Confirm New Password*:</source>
        <translation>Confirmar nova senha*:</translation>
    </message>
    <message>
        <source>*Required</source>
        <translation>*Obrigatório</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Esqueceu a senha?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Please enter a valid e-mail address.</source>
        <translation>Informe um endereço de e-mail válido.</translation>
    </message>
    <message>
        <source>Password not recognized.</source>
        <translation>Senha não reconhecida.</translation>
    </message>
    <message>
        <source>Password must be at least 8 characters.</source>
        <translation>A senha deve ter pelo menos 8 caracteres.</translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation>As senhas não coincidem.</translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation>Não foi possível conectar ao Vorn. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Could not update VORN Password. Please try again later.</source>
        <translation>Não foi possível atualizar a senha do Vorn. Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>EditQuestion</name>
    <message>
        <source>Save and Add to List</source>
        <translation>Salvar e adicionar à lista</translation>
    </message>
    <message>
        <source>Demographics Question Editor</source>
        <translation>Editor de perguntas demográficas</translation>
    </message>
    <message>
        <source>Are you sure you want to save this question?</source>
        <translation>Tem certeza de que deseja salvar esta pergunta?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Are you sure you want to save this question and add to your selected question list?</source>
        <translation>Tem certeza de que deseja salvar esta pergunta e adicioná-la à sua lista de perguntas selecionadas?</translation>
    </message>
    <message>
        <source>If you have made any changes to this question&apos;s content, it will overwrite the original question and you will not be able to undo.</source>
        <translation>Se você alterou o conteúdo desta pergunta, a pergunta original será substituída e não será possível desfazer.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ExportCustomization</name>
    <message>
        <source>Export Session Data</source>
        <translation>Exportar dados da sessão</translation>
    </message>
    <message>
        <source>Customize your exported data.</source>
        <translation>Personalize os dados exportados.</translation>
    </message>
    <message>
        <source>Selected Session(s)</source>
        <translation>Sessões selecionadas</translation>
    </message>
    <message>
        <source>Each session is a separate entry</source>
        <translation>Cada sessão é uma entrada separada</translation>
    </message>
    <message>
        <source>Aggregate sessions together as a single entry</source>
        <translation>Agrupar as sessões em uma única entrada</translation>
    </message>
    <message>
        <source>Points Exported</source>
        <translation>Pontos exportados</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Total de pontos</translation>
    </message>
    <message>
        <source>Performance points only</source>
        <translation>Somente pontos de desempenho</translation>
    </message>
    <message>
        <source>Participation points only</source>
        <translation>Somente pontos de participação</translation>
    </message>
    <message>
        <source>Both performance points and participation points
as separate entries</source>
        <translation>Pontos de desempenho e pontos de participação
como entradas separadas</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>ExportSessionData</name>
    <message>
        <source>Export Session Data</source>
        <translation>Exportar dados da sessão</translation>
    </message>
    <message>
        <source>Select session(s) to export.</source>
        <translation>Selecione as sessões que deseja exportar.</translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation>Formato do arquivo:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>General (No LMS)</source>
        <translation>Geral (sem LMS)</translation>
    </message>
    <message>
        <source>Blackboard Learn</source>
        <translation>Blackboard Learn</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Desire2Learn</source>
        <translation>Desire2Learn</translation>
    </message>
    <message>
        <source>Moodle</source>
        <translation>Moodle</translation>
    </message>
    <message>
        <source>Sakai</source>
        <translation>Sakai</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Desmarcar tudo</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Roster not found.</source>
        <translation>Lista de alunos não encontrada.</translation>
    </message>
    <message>
        <source>There is no roster file present for the LMS selected in settings. Please check your settings to ensure you have selected the correct LMS. To manually import your roster, select Import Roster. Click OK to close this window.</source>
        <translation>Não há arquivo de lista de alunos para o LMS selecionado nas configurações. Verifique as configurações para confirmar que o LMS correto está selecionado. Para importar a lista de alunos manualmente, selecione Importar lista de alunos. Clique em OK para fechar esta janela.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Import Roster</source>
        <translation>Importar lista de alunos</translation>
    </message>
    <message>
        <source>No session data to export</source>
        <translation>Não há dados de sessão para exportar</translation>
    </message>
    <message>
        <source>Session Title</source>
        <translation>Título da sessão</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>The LMS selected in settings has no export format. Nothing is exported.</source>
        <translation>O LMS selecionado nas configurações não tem formato de exportação. Nada será exportado.</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Arquivo %1 não encontrado</translation>
    </message>
    <message>
        <source>No session selected to export</source>
        <translation>Nenhuma sessão selecionada para exportar</translation>
    </message>
    <message>
        <source>Save Export File</source>
        <translation>Salvar arquivo de exportação</translation>
    </message>
    <message>
        <source>Csv Files (*.csv)</source>
        <translation>Arquivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>Não foi possível gravar o arquivo %1.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
</context>
<context>
    <name>ForgotPassword</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>Esqueci a senha</translation>
    </message>
    <message>
        <source>Enter the email associated with your Tallomir account and we will send an email with instructions on how to reset your password.</source>
        <translation>Informe o e-mail associado à sua conta do Tallomir e enviaremos um e-mail com instruções para redefinir sua senha.</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Informe um endereço de e-mail válido.</translation>
    </message>
    <message>
        <source>An email has been sent with instructions
on how to reset your password. If you
don&apos;t receive an email shortly, please
 check your Spam or Junk mail folders.</source>
        <translation>Enviamos um e-mail com instruções
para redefinir sua senha. Se você
não o receber em breve, verifique
 as pastas de spam ou lixo eletrônico.</translation>
    </message>
</context>
<context>
    <name>FreqAlertMessage</name>
    <message>
        <source>Base Frequency</source>
        <translation>Frequência da base</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&amp;apos;Lucida Grande&amp;apos;; font-size:15pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:8pt;&quot;&gt;  &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt;&quot;&gt;Base frequency code is:&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#00aaff;&quot;&gt;                        &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:72pt; font-weight:600; color:#00aaff;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#00aaff;&quot;&gt;&lt;br /&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;  1. Press and hold your &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;POWER&lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt; button&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;      down for 2 seconds.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;&lt;br /&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;  2. Press &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;%2&lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;, then &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;%3.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&amp;apos;Lucida Grande&amp;apos;; font-size:15pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:8pt;&quot;&gt;  &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt;&quot;&gt;O código de frequência da base é:&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#00aaff;&quot;&gt;                        &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:72pt; font-weight:600; color:#00aaff;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#00aaff;&quot;&gt;&lt;br /&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;  1. Mantenha pressionado o botão &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;POWER&lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;      por 2 segundos.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;&lt;br /&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;  2. Pressione &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;%2&lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt; e depois &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;%3.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>timer</source>
        <translation>cronômetro</translation>
    </message>
    <message>
        <source>Warn again on next question</source>
        <translation>Avisar novamente na próxima pergunta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message numerus="yes">
        <source>Auto-closes in %n.</source>
        <translation>
            <numerusform>Fecha em %n segundo.</numerusform>
            <numerusform>Fecha em %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Course Name:</source>
        <translation>Nome do curso:</translation>
    </message>
    <message>
        <source>Course name</source>
        <translation>Nome do curso</translation>
    </message>
    <message>
        <source>Warning label for course edit</source>
        <translation>Aviso sobre a edição do curso</translation>
    </message>
    <message>
        <source>Instructor Remote ID:</source>
        <translation>ID do controle do professor:</translation>
    </message>
    <message>
        <source>Eight character code on the back of remote</source>
        <translation>Código de oito caracteres no verso do controle</translation>
    </message>
    <message>
        <source>This is not a valid remote ID</source>
        <translation>Este não é um ID de controle válido</translation>
    </message>
    <message>
        <source>Welcome Message:</source>
        <translation>Mensagem de boas-vindas:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Displayed on student Tallomir remotes on power up&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Exibida nos controles Tallomir dos alunos ao serem ligados&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Frequency code</source>
        <translation>Código de frequência</translation>
    </message>
    <message>
        <source>Subfrequency Code 1:</source>
        <translation>Código de subfrequência 1:</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Subfrequency Code 2:</source>
        <translation>Código de subfrequência 2:</translation>
    </message>
    <message>
        <source>frequency related label</source>
        <translation>informação sobre a frequência</translation>
    </message>
    <message>
        <source>Show frequency alert message:</source>
        <translation>Mostrar o alerta de frequência:</translation>
    </message>
    <message>
        <source>until manually closed</source>
        <translation>até ser fechado manualmente</translation>
    </message>
    <message>
        <source>for 30 seconds</source>
        <translation>por 30 segundos</translation>
    </message>
    <message>
        <source>for 15 seconds</source>
        <translation>por 15 segundos</translation>
    </message>
    <message>
        <source>for 5 seconds</source>
        <translation>por 5 segundos</translation>
    </message>
    <message>
        <source>not at all</source>
        <translation>nunca</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Choose Language:</source>
        <translation>Escolha o idioma:</translation>
    </message>
    <message>
        <source>Show language selection at start-up</source>
        <translation>Mostrar a escolha de idioma ao iniciar</translation>
    </message>
    <message>
        <source>Prevent App Nap</source>
        <translation>Impedir o App Nap</translation>
    </message>
    <message>
        <source>Course name cannot be empty</source>
        <translation>O nome do curso não pode ficar vazio</translation>
    </message>
    <message>
        <source>The course already exists</source>
        <translation>O curso já existe</translation>
    </message>
    <message>
        <source>Error renaming course</source>
        <translation>Erro ao renomear o curso</translation>
    </message>
    <message>
        <source>Course successfully renamed</source>
        <translation>Curso renomeado com sucesso</translation>
    </message>
    <message>
        <source>Plug the base in ...</source>
        <translation>Conecte a base ...</translation>
    </message>
    <message>
        <source>Checking for nearby bases ...</source>
        <translation>Procurando bases próximas ...</translation>
    </message>
    <message>
        <source>Selected frequency works properly</source>
        <translation>A frequência selecionada está funcionando corretamente</translation>
    </message>
    <message>
        <source>Warning: this frequency is used by another device.
 Please change sub-frequencies</source>
        <translation>Aviso: esta frequência está sendo usada por outro dispositivo.
 Altere as subfrequências</translation>
    </message>
    <message>
        <source>This is an invalid Remote ID.
Please enter a valid Remote ID or leave this field blank.</source>
        <translation>Este ID de controle é inválido.
Informe um ID de controle válido ou deixe este campo em branco.</translation>
    </message>
</context>
<context>
    <name>GradebookResultsChart</name>
    <message>
        <source>View Chart</source>
        <translation>Ver gráfico</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Guia 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Guia 2</translation>
    </message>
    <message>
        <source>Responses</source>
        <translation>Respostas</translation>
    </message>
</context>
<context>
    <name>GradebookWindow</name>
    <message>
        <source>Loading</source>
        <translation>Carregando</translation>
    </message>
    <message>
        <source>Opening Gradebook</source>
        <translation>Abrindo o diário de classe</translation>
    </message>
    <message>
        <source>Loading student data. Please wait.</source>
        <translation>Carregando os dados dos alunos. Aguarde.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Change selected course settings.</source>
        <translation>Alterar as configurações do curso selecionado.</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Relatórios</translation>
    </message>
    <message>
        <source>Generate spreadsheet reports, choosing from a list of available summaries.</source>
        <translation>Gerar relatórios em planilha, escolhendo entre os resumos disponíveis.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export session data to a CSV file.</source>
        <translation>Exportar os dados da sessão para um arquivo CSV.</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Sync web registrations.</source>
        <translation>Sincronizar os cadastros feitos pela web.</translation>
    </message>
    <message>
        <source>Sync Roster</source>
        <translation>Sincronizar lista de alunos</translation>
    </message>
    <message>
        <source>Sync roster.</source>
        <translation>Sincronizar a lista de alunos.</translation>
    </message>
    <message>
        <source>Sync Scores</source>
        <translation>Sincronizar notas</translation>
    </message>
    <message>
        <source>Sync scores.</source>
        <translation>Sincronizar as notas.</translation>
    </message>
    <message>
        <source>Roster</source>
        <translation>Lista de alunos</translation>
    </message>
    <message>
        <source>Import roster file.</source>
        <translation>Importar arquivo de lista de alunos.</translation>
    </message>
    <message>
        <source>Upload Scores</source>
        <translation>Enviar notas</translation>
    </message>
    <message>
        <source>Upload Scores.</source>
        <translation>Enviar as notas.</translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation>Múltipla escolha</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numérica</translation>
    </message>
    <message>
        <source>Short Answer</source>
        <translation>Resposta curta</translation>
    </message>
    <message>
        <source>Long Answer</source>
        <translation>Resposta longa</translation>
    </message>
    <message>
        <source>Self Paced Polling</source>
        <translation>Votação no ritmo do aluno</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to save the course&apos;s registrations.</source>
        <translation>Não foi possível salvar os cadastros do curso.</translation>
    </message>
    <message>
        <source>Roster File Not Found</source>
        <translation>Arquivo da lista de alunos não encontrado</translation>
    </message>
    <message>
        <source>Your course roster will not appear in the gradebook until you sync it from your LMS or get the correct file in your course folder.</source>
        <translation>A lista de alunos do curso só aparecerá no diário de classe depois que você sincronizá-la com o LMS ou colocar o arquivo correto na pasta do curso.</translation>
    </message>
    <message>
        <source>Roster not found.</source>
        <translation>Lista de alunos não encontrada.</translation>
    </message>
    <message>
        <source>There is no roster file present for the LMS selected in settings. Please check your settings to ensure you have selected the correct LMS. To manually import your roster, select Import Roster. Click OK to close this window.</source>
        <translation>Não há arquivo de lista de alunos para o LMS selecionado nas configurações. Verifique as configurações para confirmar que o LMS correto está selecionado. Para importar a lista de alunos manualmente, selecione Importar lista de alunos. Clique em OK para fechar esta janela.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Import Roster</source>
        <translation>Importar lista de alunos</translation>
    </message>
    <message>
        <source>Empty roster file.</source>
        <translation>Arquivo da lista de alunos vazio.</translation>
    </message>
    <message>
        <source>Gradebook Setup</source>
        <translation>Configuração do diário de classe</translation>
    </message>
    <message>
        <source>Your Gradebook has not been set up yet. Do you want to set up your Gradebook now?</source>
        <translation>Seu diário de classe ainda não foi configurado. Deseja configurá-lo agora?</translation>
    </message>
    <message>
        <source>Gradebook Settings</source>
        <translation>Configurações do diário de classe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Curso</translation>
    </message>
    <message>
        <source>Possible Points</source>
        <translation>Pontuação máxima</translation>
    </message>
    <message>
        <source>Average Points</source>
        <translation>Média de pontos</translation>
    </message>
    <message>
        <source>Average %</source>
        <translation>Média %</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Janela principal</translation>
    </message>
    <message>
        <source>Open Gradebook</source>
        <translation>Abrir diário de classe</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>Excluir curso</translation>
    </message>
    <message>
        <source>Start New Session</source>
        <translation>Iniciar nova sessão</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Resume Session</source>
        <translation>Retomar sessão</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Tallomir Help</source>
        <translation>Ajuda do Tallomir</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Loan Clicker</source>
        <translation>Emprestar controle</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sessão</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Students</source>
        <translation>Alunos</translation>
    </message>
    <message>
        <source>View unregistered students.</source>
        <translation>Ver alunos não cadastrados.</translation>
    </message>
    <message>
        <source>Course
Average</source>
        <translation>Média
do curso</translation>
    </message>
    <message>
        <source>Course
Total</source>
        <translation>Total
do curso</translation>
    </message>
    <message>
        <source>Performance
Total</source>
        <translation>Desempenho
total</translation>
    </message>
    <message>
        <source>Participation
Total</source>
        <translation>Participação
total</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Unknown VORN User</source>
        <translation>Usuário do Vorn desconhecido</translation>
    </message>
</context>
<context>
    <name>HttpCommunication</name>
    <message>
        <source>Your Tallomir grades could not be uploaded to your LMS. Check to make sure you have an internet connection and your LMS credentials have been entered correctly. Click the Sync Roster button and try again. If you continue to have problems, please contact your administrator or Tallomir support.</source>
        <translation>Não foi possível enviar suas notas do Tallomir ao LMS. Verifique se há conexão com a internet e se as credenciais do LMS foram informadas corretamente. Clique no botão Sincronizar lista de alunos e tente novamente. Se o problema continuar, entre em contato com o administrador ou com o suporte do Tallomir.</translation>
    </message>
</context>
<context>
    <name>IScreenshot</name>
    <message>
        <source>Picture not saved</source>
        <translation>Imagem não salva</translation>
    </message>
    <message>
        <source>Unable to save a picture of the poll:
%1

The class session goes on; its results are saved as usual.</source>
        <translation>Não foi possível salvar uma imagem da votação:
%1

A aula continua; os resultados são salvos normalmente.</translation>
    </message>
</context>
<context>
    <name>InstructorRegistration</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Register with Tallomir</source>
        <translation>Cadastre-se no Tallomir</translation>
    </message>
    <message>
        <source>Registering will make it easier for our support team to help you with any troubleshooting, as well as supply you with important product update information.</source>
        <translation>Com o cadastro, fica mais fácil para nossa equipe de suporte ajudar você a resolver problemas, além de enviarmos informações importantes sobre atualizações do produto.</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Sobrenome</translation>
    </message>
    <message>
        <source>Email*</source>
        <translation>E-mail*</translation>
    </message>
    <message>
        <source>Primary Institution*</source>
        <translation>Instituição principal*</translation>
    </message>
    <message>
        <source>*Required</source>
        <translation>*Obrigatório</translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation>Não encontrou sua instituição?</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Lembrar mais tarde</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Cadastrar</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Saiba mais</translation>
    </message>
    <message>
        <source>Please enter a valid e-mail address.</source>
        <translation>Informe um endereço de e-mail válido.</translation>
    </message>
    <message>
        <source>Please enter a valid institution.</source>
        <translation>Informe uma instituição válida.</translation>
    </message>
    <message>
        <source>Could not connect to Tallomir. Please try again.</source>
        <translation>Não foi possível conectar ao Tallomir. Tente novamente.</translation>
    </message>
    <message>
        <source>No registration service</source>
        <translation>Serviço de cadastro indisponível</translation>
    </message>
</context>
<context>
    <name>InstructorRegistrationConfirm</name>
    <message>
        <source>Tallomir Classic</source>
        <translation>Tallomir Classic</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Thank you for registering with Tallomir Classic&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Obrigado por se cadastrar no Tallomir Classic&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;You can review and update your registration information at any point, by clicking on the registration tab within your settings.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Você pode revisar e atualizar seus dados de cadastro a qualquer momento na guia Cadastro das configurações.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Começar</translation>
    </message>
</context>
<context>
    <name>InstructorRegistrationPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Cadastro</translation>
    </message>
    <message>
        <source>Send Anonymous Diagnostic Information</source>
        <translation>Enviar informações de diagnóstico anônimas</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Each install of Tallomir Classic has a specific ID, which is connected to the diagnostic data sent back to the Tallomir support team.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Cada instalação do Tallomir Classic tem um ID próprio, vinculado aos dados de diagnóstico enviados à equipe de suporte do Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Send Diagnostic Information with Registration Info</source>
        <translation>Enviar informações de diagnóstico com os dados de cadastro</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Sobrenome</translation>
    </message>
    <message>
        <source>*Required</source>
        <translation>*Obrigatório</translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation>Não encontrou sua instituição?</translation>
    </message>
    <message>
        <source>Email*</source>
        <translation>E-mail*</translation>
    </message>
    <message>
        <source>Primary Institution*</source>
        <translation>Instituição principal*</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When you register Tallomir Classic using the fields above, we can associate diagnostic information to you, as a single user.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Com o seu cadastro nos campos acima, podemos associar as informações de diagnóstico a você, como usuário individual.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;By registering, you are helping us to improve the Tallomir Classic product and experience.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ao se cadastrar, você nos ajuda a melhorar o produto e a experiência do Tallomir Classic.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>LCDScreenMessage</name>
    <message>
        <source>Avg Compl: %1</source>
        <translation>Concl. méd. %1</translation>
    </message>
    <message>
        <source>No votes</source>
        <translation>Sem votos</translation>
    </message>
    <message>
        <source>%2 %1%</source>
        <translation>%2 %1%</translation>
    </message>
    <message>
        <source>%2 %1</source>
        <translation>%2 %1</translation>
    </message>
</context>
<context>
    <name>LMSConfig</name>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>Não é possível ler %1; ele será mantido como está.</translation>
    </message>
</context>
<context>
    <name>LMSConnector</name>
    <message>
        <source>Tallomir cannot synchronize with the LMS type &quot;%1&quot;.</source>
        <translation>O Tallomir não consegue sincronizar com o tipo de LMS &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>LMSIntegrator</name>
    <message>
        <source>Roster Download Error</source>
        <translation>Erro ao baixar a lista de alunos</translation>
    </message>
    <message>
        <source>No student enrollment found in the roster.</source>
        <translation>Nenhuma matrícula de aluno encontrada na lista.</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to save the roster file %1.</source>
        <translation>Não foi possível salvar o arquivo da lista de alunos %1.</translation>
    </message>
    <message>
        <source>Student(s) not enrolled in LMS</source>
        <translation>Aluno(s) não matriculado(s) no LMS</translation>
    </message>
    <message>
        <source>Uploaded score less than existing score in LMS</source>
        <translation>A nota enviada é menor que a nota já existente no LMS</translation>
    </message>
    <message>
        <source>Uploaded points possible less than existing points possible in LMS</source>
        <translation>A pontuação máxima enviada é menor que a pontuação máxima já existente no LMS</translation>
    </message>
    <message>
        <source>Generic Error</source>
        <translation>Erro genérico</translation>
    </message>
    <message>
        <source>The LMS server gave no usable answer. Check your internet connection and the LMS address, then try again.</source>
        <translation>O servidor do LMS não deu uma resposta utilizável. Verifique sua conexão com a internet e o endereço do LMS e tente novamente.</translation>
    </message>
    <message>
        <source>The server returned the following error: </source>
        <translation>O servidor retornou o seguinte erro: </translation>
    </message>
    <message>
        <source>The list from the LMS was too long to be read whole, so nothing was changed. Please try again later or contact your LMS administrator.</source>
        <translation>A lista do LMS era longa demais para ser lida por inteiro; por isso nada foi alterado. Tente novamente mais tarde ou entre em contato com o administrador do LMS.</translation>
    </message>
</context>
<context>
    <name>LMSLogin</name>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>No Password, Single Sign On Enabled.</source>
        <translation>Sem senha, login único (SSO) ativado.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Log in to your learning management system</source>
        <translation>Entre no seu sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>LMS Username:</source>
        <translation>Usuário do LMS:</translation>
    </message>
    <message>
        <source>LMS Password:</source>
        <translation>Senha do LMS:</translation>
    </message>
    <message>
        <source>Security Key:</source>
        <translation>Chave de segurança:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial,sans-serif&apos;; font-size:13px; text-decoration: underline; color:#0000ff;&quot;&gt;What is this?&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial,sans-serif&apos;; font-size:13px; text-decoration: underline; color:#0000ff;&quot;&gt;O que é isto?&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save my credentials and automatically log me in to my LMS</source>
        <translation>Salvar minhas credenciais e entrar automaticamente no meu LMS</translation>
    </message>
</context>
<context>
    <name>LMSRegistrationPage</name>
    <message>
        <source>[No Course Selected]</source>
        <translation>[Nenhum curso selecionado]</translation>
    </message>
    <message>
        <source>Select Course</source>
        <translation>Selecionar curso</translation>
    </message>
    <message>
        <source>Roster File Not Found</source>
        <translation>Arquivo da lista de alunos não encontrado</translation>
    </message>
    <message>
        <source>Your course roster will not appear in the gradebook until you sync it from your LMS or get the correct file in your course folder.</source>
        <translation>A lista de alunos do curso só aparecerá no diário de classe depois que você sincronizá-la com o LMS ou colocar o arquivo correto na pasta do curso.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Learning management system (LMS)</source>
        <translation>Sistema de gestão de aprendizagem (LMS)</translation>
    </message>
    <message>
        <source>If you download your roster from an LMS, select that LMS from the list below. Otherwise, select the General (No LMS) option from the list.</source>
        <translation>Se você baixa a lista de alunos de um LMS, selecione esse LMS na lista abaixo. Caso contrário, selecione a opção Geral (sem LMS).</translation>
    </message>
    <message>
        <source>Roster Source:</source>
        <translation>Origem da lista de alunos:</translation>
    </message>
    <message>
        <source>General (No LMS)</source>
        <translation>Geral (sem LMS)</translation>
    </message>
    <message>
        <source>ANGEL</source>
        <translation>ANGEL</translation>
    </message>
    <message>
        <source>Blackboard Learn</source>
        <translation>Blackboard Learn</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Desire2Learn</source>
        <translation>Desire2Learn</translation>
    </message>
    <message>
        <source>Moodle</source>
        <translation>Moodle</translation>
    </message>
    <message>
        <source>Sakai</source>
        <translation>Sakai</translation>
    </message>
    <message>
        <source>Primary Institution:</source>
        <translation>Instituição principal:</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Obrigatório</translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation>Não encontrou sua instituição?</translation>
    </message>
    <message>
        <source>Select the course to sync your Tallomir gradebook roster and scores:</source>
        <translation>Selecione o curso para sincronizar a lista de alunos e as notas do seu diário de classe do Tallomir:</translation>
    </message>
    <message>
        <source>LMS Name:</source>
        <translation>Nome do LMS:</translation>
    </message>
    <message>
        <source>LMS Course:</source>
        <translation>Curso no LMS:</translation>
    </message>
    <message>
        <source>Only sync remote registrations with students in your LMS</source>
        <translation>Sincronizar os cadastros de controles somente com os alunos do seu LMS</translation>
    </message>
    <message>
        <source>Students will not be able to share remotes.</source>
        <translation>Os alunos não poderão compartilhar controles.</translation>
    </message>
    <message>
        <source>Locally-hosted registration database</source>
        <translation>Banco de dados de cadastros hospedado localmente</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>URL do servidor:</translation>
    </message>
    <message>
        <source>Leave this field blank unless otherwise directed by your campus administrator.</source>
        <translation>Deixe este campo em branco, a menos que o administrador da sua instituição oriente o contrário.</translation>
    </message>
    <message>
        <source>Export and upload options</source>
        <translation>Opções de exportação e envio</translation>
    </message>
    <message>
        <source>Choose how zeros and null responses should be treated when exporting and uploading scores.</source>
        <translation>Escolha como as notas zero e as respostas nulas devem ser tratadas ao exportar e enviar as notas.</translation>
    </message>
    <message>
        <source>Upload zero scores as zero</source>
        <translation>Enviar notas zero como zero</translation>
    </message>
    <message>
        <source>Upload Ab (absent) scores as zero</source>
        <translation>Enviar notas Ab (ausente) como zero</translation>
    </message>
    <message>
        <source>Unregistered Clickers and Unknown Vorn Users</source>
        <translation>Controles não cadastrados e usuários desconhecidos do Vorn</translation>
    </message>
    <message>
        <source>Choose where Unregistered Clickers and Unknown Vorn Users show up in your gradebook.</source>
        <translation>Escolha onde os controles não cadastrados e os usuários desconhecidos do Vorn aparecem no seu diário de classe.</translation>
    </message>
    <message>
        <source>Top of the gradebook</source>
        <translation>No topo do diário de classe</translation>
    </message>
    <message>
        <source>Bottom of the gradebook</source>
        <translation>No final do diário de classe</translation>
    </message>
    <message>
        <source>No usable LMS entry was found in %1: each CMS element needs the attributes Type, Desc and URL.</source>
        <translation>Nenhuma entrada de LMS utilizável foi encontrada em %1: cada elemento CMS precisa dos atributos Type, Desc e URL.</translation>
    </message>
</context>
<context>
    <name>LMSSelectCourse</name>
    <message>
        <source>Selected sections have different parent
The course sections you have selected do not have the same parents which means the rosters cannot be combined. Please check your selection and try again.</source>
        <translation>As seções selecionadas pertencem a cursos diferentes
As seções do curso que você selecionou não pertencem ao mesmo curso principal, por isso as listas de alunos não podem ser combinadas. Verifique sua seleção e tente novamente.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Select your course:</source>
        <translation>Selecione seu curso:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Desmarcar tudo</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Sair da conta</translation>
    </message>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selecionar</translation>
    </message>
</context>
<context>
    <name>LeftBar</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Close toolbar</source>
        <translation>Fechar barra de ferramentas</translation>
    </message>
    <message>
        <source>Minimize toolbar</source>
        <translation>Minimizar barra de ferramentas</translation>
    </message>
    <message>
        <source>Maximize toolbar</source>
        <translation>Maximizar barra de ferramentas</translation>
    </message>
</context>
<context>
    <name>ListSessions</name>
    <message>
        <source>Report Session Data</source>
        <translation>Relatório de dados da sessão</translation>
    </message>
    <message>
        <source>Select session(s) to report.</source>
        <translation>Selecione as sessões para o relatório.</translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation>Formato do arquivo:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>General (No LMS)</source>
        <translation>Geral (sem LMS)</translation>
    </message>
    <message>
        <source>Blackboard Learn</source>
        <translation>Blackboard Learn</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Desire2Learn</source>
        <translation>Desire2Learn</translation>
    </message>
    <message>
        <source>Moodle</source>
        <translation>Moodle</translation>
    </message>
    <message>
        <source>Sakai</source>
        <translation>Sakai</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Desmarcar tudo</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Session Title</source>
        <translation>Título da sessão</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>No session data to report</source>
        <translation>Não há dados de sessão para o relatório</translation>
    </message>
    <message>
        <source>No session selected to report</source>
        <translation>Nenhuma sessão selecionada para o relatório</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
</context>
<context>
    <name>LmsLoginBB_WhatIsThis</name>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;How to find your Single Sign-On security key&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;Como encontrar sua chave de segurança de login único (SSO)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To find your security key, log into your campus Blackboard server and click the &amp;quot;Tallomir Instructor Tools&amp;quot; link in the &amp;quot;Course Tools&amp;quot; panel.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Para encontrar sua chave de segurança, entre no servidor Blackboard da sua instituição e clique no link &amp;quot;Tallomir Instructor Tools&amp;quot; no painel &amp;quot;Course Tools&amp;quot;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Copy the key from Blackboard and paste it into Tallomir. </source>
        <translation>Copie a chave do Blackboard e cole-a no Tallomir. </translation>
    </message>
</context>
<context>
    <name>LmsLoginCanvas</name>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>The sign-in page of your LMS could not be reached. Please check the LMS address and your connection and try again.</source>
        <translation>Não foi possível acessar a página de login do seu LMS. Verifique o endereço do LMS e sua conexão e tente novamente.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Log in to your learning management system</source>
        <translation>Entre no seu sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial,sans-serif&apos;; font-size:13px; color:#0000ff;&quot;&gt;Reset Token&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial,sans-serif&apos;; font-size:13px; color:#0000ff;&quot;&gt;Redefinir token&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Automatically log me in to my LMS</source>
        <translation>Entrar automaticamente no meu LMS</translation>
    </message>
</context>
<context>
    <name>LmsLoginCanvas_WhatIsThis</name>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;How to find your Single Sign-On security key&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;Como encontrar sua chave de segurança de login único (SSO)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To find your security key, log into your campus Sakai server and go to the Tallomir section for your course. Click the &amp;quot;SSO Security Key&amp;quot; link in the page header to navigate to the page with your key.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Para encontrar sua chave de segurança, entre no servidor Sakai da sua instituição e vá até a seção Tallomir do seu curso. Clique no link &amp;quot;SSO Security Key&amp;quot; no cabeçalho da página para abrir a página com a sua chave.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copy the key from Sakai and paste it into Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copie a chave do Sakai e cole-a no Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>LmsLoginD2L</name>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Open your default browser and log into D2L using your D2L credentials before clicking &quot;Login&quot; below.</source>
        <translation>Abra seu navegador padrão e entre no D2L com suas credenciais do D2L antes de clicar em &quot;Entrar&quot; abaixo.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Save my credentials and automatically log me in to my LMS</source>
        <translation>Salvar minhas credenciais e entrar automaticamente no meu LMS</translation>
    </message>
    <message>
        <source>Log in to your learning management system</source>
        <translation>Entre no seu sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Open your default browser and log into D2L using your D2L credentials before clicking &amp;quot;Login&amp;quot; below. &lt;/p&gt;&lt;p&gt;&lt;br/&gt;NOTE: if “Save my credentials and automatically log me into my LMS” is checked below, your D2L credentials can be saved after your first time using vivizeded ariror. Do not check this option if you wish to enter  your D2L credentials each time you use vivizeded ariror.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Abra seu navegador padrão e entre no D2L com suas credenciais do D2L antes de clicar em &amp;quot;Entrar&amp;quot; abaixo. &lt;/p&gt;&lt;p&gt;&lt;br/&gt;OBSERVAÇÃO: se a opção “Salvar minhas credenciais e entrar automaticamente no meu LMS” estiver marcada abaixo, suas credenciais do D2L poderão ser salvas depois da primeira vez que você usar o vivizeded ariror. Não marque esta opção se quiser informar suas credenciais do D2L toda vez que usar o vivizeded ariror.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>LmsLoginMoodle_WhatIsThis</name>
    <message>
        <source>Learning Management System</source>
        <translation>Sistema de gestão de aprendizagem</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;How to find your Single Sign-On security key&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;Como encontrar sua chave de segurança de login único (SSO)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To find your security key, log in to your campus Moodle server and look for the Tallomir block on your home page. Click the &amp;quot;Single Sign-On Security Key&amp;quot; link to navigate to the page with your key.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Para encontrar sua chave de segurança, entre no servidor Moodle da sua instituição e procure o bloco Tallomir na sua página inicial. Clique no link &amp;quot;Single Sign-On Security Key&amp;quot; para abrir a página com a sua chave.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copy the key from Moodle and paste it into Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copie a chave do Moodle e cole-a no Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>LoanClicker</name>
    <message>
        <source>Loan Clicker</source>
        <translation>Emprestar controle</translation>
    </message>
    <message>
        <source>Remote ID:</source>
        <translation>ID do controle:</translation>
    </message>
    <message>
        <source>Student:</source>
        <translation>Aluno:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duração:</translation>
    </message>
    <message>
        <source>8-character code</source>
        <translation>código de 8 caracteres</translation>
    </message>
    <message>
        <source>Temporary (session)</source>
        <translation>Temporário (sessão)</translation>
    </message>
    <message>
        <source>Permanent (term)</source>
        <translation>Permanente (período letivo)</translation>
    </message>
    <message>
        <source>Session must be active.</source>
        <translation>A sessão precisa estar ativa.</translation>
    </message>
    <message>
        <source> Set the frequency code on the 
 remote to transmit the remote 
 ID directly to this field.</source>
        <translation> Ajuste o código de frequência no 
 controle para transmitir o ID 
 diretamente para este campo.</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Arquivo %1 não encontrado</translation>
    </message>
    <message>
        <source>Remote ID cannot be blank</source>
        <translation>O ID do controle não pode ficar em branco</translation>
    </message>
    <message>
        <source>You must enter a remote ID to assign a clicker.</source>
        <translation>Informe um ID de controle para atribuir um controle.</translation>
    </message>
    <message>
        <source>Invalid Remote ID</source>
        <translation>ID de controle inválido</translation>
    </message>
    <message>
        <source>You must enter a valid remote ID to assign a clicker. Remote IDs only contain characters A-F and 0-9.</source>
        <translation>Informe um ID de controle válido para atribuir um controle. Os IDs de controle contêm apenas os caracteres A-F e 0-9.</translation>
    </message>
    <message>
        <source>No Student selected		</source>
        <translation>Nenhum aluno selecionado		</translation>
    </message>
    <message>
        <source>You must select a student to assign a clicker.</source>
        <translation>Selecione um aluno para atribuir um controle.</translation>
    </message>
    <message>
        <source>the term.</source>
        <translation>o período letivo.</translation>
    </message>
    <message>
        <source>this session.</source>
        <translation>esta sessão.</translation>
    </message>
    <message>
        <source>The student you selected already has a registered remote:</source>
        <translation>O aluno selecionado já tem um controle cadastrado:</translation>
    </message>
    <message>
        <source>Assigning remote #%1 will allow this student to use either remote for %2</source>
        <translation>Atribuir o controle nº %1 permitirá que este aluno use qualquer um dos controles durante %2</translation>
    </message>
    <message>
        <source>The remote ID you entered is already assigned to the selected student:</source>
        <translation>O ID de controle informado já está atribuído ao aluno selecionado:</translation>
    </message>
    <message>
        <source>There are no changes to save.</source>
        <translation>Não há alterações para salvar.</translation>
    </message>
    <message>
        <source>The remote ID you entered is already assigned to another student:</source>
        <translation>O ID de controle informado já está atribuído a outro aluno:</translation>
    </message>
    <message>
        <source>Assigning this remote to %1 will delete the existing registration.</source>
        <translation>Atribuir este controle a %1 excluirá o cadastro existente.</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Atribuir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to save the remote&apos;s registration.</source>
        <translation>Não foi possível salvar o cadastro do controle.</translation>
    </message>
</context>
<context>
    <name>LoginVornPollingAccount</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Sign in to your Tallomir account to enable Tallomir Vorn</source>
        <translation>Entre na sua conta do Tallomir para ativar o Tallomir Vorn</translation>
    </message>
    <message>
        <source>      Email:</source>
        <translation>      E-mail:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Senha:</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Esqueceu a senha?</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Error&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Erro&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Criar conta</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Email id field cannot be blank.</source>
        <translation>O campo de e-mail não pode ficar em branco.</translation>
    </message>
    <message>
        <source>Password field cannot be blank.</source>
        <translation>O campo de senha não pode ficar em branco.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>UserGuide.pdf</source>
        <comment>User guide filename</comment>
        <translation>UserGuide.pdf</translation>
    </message>
    <message>
        <source>Tallomir Vorn (mobile) enabled</source>
        <translation>Tallomir Vorn (celular) ativado</translation>
    </message>
    <message>
        <source>Tallomir Vorn (mobile) disabled</source>
        <translation>Tallomir Vorn (celular) desativado</translation>
    </message>
    <message>
        <source>Clicker responses enabled</source>
        <translation>Respostas por controle ativadas</translation>
    </message>
    <message>
        <source>Please connect a base to enable clicker responses</source>
        <translation>Conecte uma base para ativar as respostas por controle</translation>
    </message>
    <message>
        <source>The frequencies you are using are in conflict with another nearby base.</source>
        <translation>As frequências que você está usando entram em conflito com outra base próxima.</translation>
    </message>
    <message>
        <source>Do you want to change them?</source>
        <translation>Deseja alterá-las?</translation>
    </message>
    <message>
        <source>Change Frequencies</source>
        <translation>Alterar frequências</translation>
    </message>
    <message>
        <source>Delete course</source>
        <translation>Excluir curso</translation>
    </message>
    <message>
        <source>Delete the selected course</source>
        <translation>Excluir o curso selecionado</translation>
    </message>
    <message>
        <source>Create a new course to begin.</source>
        <translation>Crie um novo curso para começar.</translation>
    </message>
    <message>
        <source>The last session was a Self-Paced Polling session and cannot be resumed.</source>
        <translation>A última sessão foi uma sessão de votação no ritmo do aluno e não pode ser retomada.</translation>
    </message>
    <message>
        <source>The last session file cannot be read:
%1

It is left as it is. A new session will be used.</source>
        <translation>Não é possível ler o arquivo da última sessão:
%1

Ele será mantido como está. Uma nova sessão será usada.</translation>
    </message>
    <message>
        <source>Unable to find a Resume session file.
A new session will be used.

 </source>
        <translation>Não foi encontrado um arquivo de sessão para retomar.
Uma nova sessão será usada.

 </translation>
    </message>
    <message>
        <source>Cannot resume session</source>
        <translation>Não é possível retomar a sessão</translation>
    </message>
    <message>
        <source>Select Answer Key</source>
        <translation>Selecionar gabarito</translation>
    </message>
    <message>
        <source>Sqllite files (*.sqlite);;Self-Paced Polling files (*.spp)</source>
        <translation>Arquivos SQLite (*.sqlite);;Arquivos de votação no ritmo do aluno (*.spp)</translation>
    </message>
    <message>
        <source>You are using data from an older version of Tallomir. Tallomir needs to format this data from CSV to XML.

If you do not have a copy of your CSV data files, it is advised you click &quot;Stop and Close&quot; below and save a copy of your data files for use in older versions of Tallomir.

To proceed, click &quot;Convert Files&quot; to convert your data files for use with the latest version of Tallomir.</source>
        <translation>Você está usando dados de uma versão anterior do Tallomir. O Tallomir precisa converter esses dados de CSV para XML.

Se você não tem uma cópia dos seus arquivos de dados CSV, recomendamos clicar em &quot;Parar e fechar&quot; abaixo e salvar uma cópia dos arquivos para usar em versões anteriores do Tallomir.

Para continuar, clique em &quot;Converter arquivos&quot; para converter seus arquivos de dados para a versão mais recente do Tallomir.</translation>
    </message>
    <message>
        <source>Convert Files</source>
        <translation>Converter arquivos</translation>
    </message>
    <message>
        <source>Stop and Close</source>
        <translation>Parar e fechar</translation>
    </message>
    <message>
        <source>Your data has been converted successfully.</source>
        <translation>Seus dados foram convertidos com sucesso.</translation>
    </message>
    <message>
        <source>These logs already had a session file, which was kept: %1</source>
        <translation>Estes arquivos de log já tinham um arquivo de sessão, que foi mantido: %1</translation>
    </message>
    <message>
        <source>These logs could not be renamed and will be offered again: %1</source>
        <translation>Estes arquivos de log não puderam ser renomeados e serão oferecidos novamente: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>Excluir curso</translation>
    </message>
    <message>
        <source>The course &quot;%1&quot; cannot be deleted: its name is not the name of a course folder.</source>
        <translation>O curso &quot;%1&quot; não pode ser excluído: seu nome não corresponde ao nome de uma pasta de curso.</translation>
    </message>
    <message>
        <source>%1 %2?
%3</source>
        <translation>%1 %2?
%3</translation>
    </message>
    <message>
        <source>Are you sure you want to delete</source>
        <translation>Tem certeza de que deseja excluir</translation>
    </message>
    <message>
        <source>All student data for this course will be deleted if you delete the course.</source>
        <translation>Todos os dados dos alunos deste curso serão excluídos se você excluir o curso.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The course cannot be deleted from Tallomir because Tallomir cannot communicate with VORN. Please check your internet connection and try again.</source>
        <translation>O curso não pode ser excluído do Tallomir porque o Tallomir não consegue se comunicar com o Vorn. Verifique sua conexão com a internet e tente novamente.</translation>
    </message>
    <message>
        <source>Unable to Delete Course
Course could not be deleted because Tallomir GO could not be disabled. Please check your network settings and try again.</source>
        <translation>Não foi possível excluir o curso
O curso não pôde ser excluído porque não foi possível desativar o Tallomir GO. Verifique suas configurações de rede e tente novamente.</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to delete (move to internal trash) course folder.</source>
        <translation>Não foi possível excluir (mover para a lixeira interna) a pasta do curso.</translation>
    </message>
    <message>
        <source>Open Gradebook</source>
        <translation>Abrir diário de classe</translation>
    </message>
    <message>
        <source>Delete the selected course.</source>
        <translation>Excluir o curso selecionado.</translation>
    </message>
    <message>
        <source>Start New Session</source>
        <translation>Iniciar nova sessão</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Resume Session</source>
        <translation>Retomar sessão</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <source>Start Self-Paced Session</source>
        <translation>Iniciar sessão no ritmo do aluno</translation>
    </message>
    <message>
        <source>New Answer Key</source>
        <translation>Novo gabarito</translation>
    </message>
    <message>
        <source>Open Answer Key</source>
        <translation>Abrir gabarito</translation>
    </message>
    <message>
        <source>Tallomir Classic Help</source>
        <translation>Ajuda do Tallomir Classic</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guia do usuário</translation>
    </message>
    <message>
        <source>Video Tutorials</source>
        <translation>Tutoriais em vídeo</translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation>Suporte ao cliente</translation>
    </message>
    <message>
        <source>Select a Course</source>
        <translation>Selecione um curso</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Create a new course.</source>
        <translation>Criar um novo curso.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Start Session</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Session Statistics</source>
        <translation>Estatísticas da sessão</translation>
    </message>
    <message>
        <source>Tallomir Cloud/Vorn disabled</source>
        <translation>Tallomir Cloud/Vorn desativado</translation>
    </message>
    <message>
        <source>Clicker response enabled</source>
        <translation>Respostas por controle ativadas</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Curso</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sessão</translation>
    </message>
    <message>
        <source>Self-Paced</source>
        <translation>No ritmo do aluno</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Welcome, %1</source>
        <translation>Bem-vindo(a), %1</translation>
    </message>
    <message>
        <source>Your data conversion was not successful. Please try again. If you are still experiencing difficulty, please visit %1 for assistance.</source>
        <translation>A conversão dos seus dados não foi concluída. Tente novamente. Se o problema continuar, acesse %1 para obter ajuda.</translation>
    </message>
</context>
<context>
    <name>MoodleIntegrator</name>
    <message>
        <source>No data found to upload.</source>
        <translation>Nenhum dado encontrado para enviar.</translation>
    </message>
    <message>
        <source>No roster found</source>
        <translation>Nenhuma lista de alunos encontrada</translation>
    </message>
    <message>
        <source>The Tallomir integrate plug-in is not deployed on this LMS server.</source>
        <translation>O plug-in de integração do Tallomir não está instalado neste servidor LMS.</translation>
    </message>
    <message>
        <source>This LMS server is configured to use single sign-on. Please check your SSO settings and try again.</source>
        <translation>Este servidor LMS está configurado para usar login único (SSO). Verifique suas configurações de SSO e tente novamente.</translation>
    </message>
    <message>
        <source>The server is not responding and has timed out. Please check your entries and try again.</source>
        <translation>O servidor não está respondendo e o tempo limite se esgotou. Verifique os dados informados e tente novamente.</translation>
    </message>
    <message>
        <source>The key entered does not match the shared key on the LMS. Please check your entry and try again.</source>
        <translation>A chave informada não corresponde à chave compartilhada no LMS. Verifique o que foi digitado e tente novamente.</translation>
    </message>
    <message>
        <source>The login credentials entered are not valid. Please check your entries and try again.</source>
        <translation>As credenciais de login informadas não são válidas. Verifique os dados informados e tente novamente.</translation>
    </message>
    <message>
        <source>The server you have specified requires SSL encryption. Please update the URL to use https or specify a different server.</source>
        <translation>O servidor especificado exige criptografia SSL. Atualize a URL para usar https ou especifique outro servidor.</translation>
    </message>
    <message>
        <source>The login credentials you entered were not recognized. Please check your entries and try again.</source>
        <translation>As credenciais de login informadas não foram reconhecidas. Verifique os dados informados e tente novamente.</translation>
    </message>
</context>
<context>
    <name>MultipleClickersWarning</name>
    <message>
        <source>Duplicate Clicker Warning</source>
        <translation>Aviso de controle duplicado</translation>
    </message>
    <message>
        <source>Warning! The student(s) below appear to be registered to multiple remotes used in the following session (also listed).</source>
        <translation>Atenção! Os alunos abaixo parecem estar cadastrados em vários controles usados na sessão a seguir (também listada).</translation>
    </message>
    <message>
        <source>Often, this occurs when a student is inadvertently registered to the wrong clicker. 

To resolve this problem, 
1. Find the student from the main view of gradebook.
2. Select the student&apos;s name to view all clickers registered to that student.
3. Confirm the correct ID with the student, and remove the incorrect clicker ID.</source>
        <translation>Normalmente isso acontece quando um aluno é cadastrado por engano no controle errado. 

Para resolver o problema, 
1. Localize o aluno na visão principal do diário de classe.
2. Selecione o nome do aluno para ver todos os controles cadastrados para ele.
3. Confirme o ID correto com o aluno e remova o ID de controle incorreto.</translation>
    </message>
    <message>
        <source>support@%1</source>
        <translation>support@%1</translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation>ID do aluno</translation>
    </message>
    <message>
        <source>Clicker ID</source>
        <translation>ID do controle</translation>
    </message>
    <message>
        <source>Session Name</source>
        <translation>Nome da sessão</translation>
    </message>
    <message>
        <source>%1/Response-Technology-Support</source>
        <translation>%1/Response-Technology-Support</translation>
    </message>
    <message>
        <source>If you have questions or are unsure about how to proceed, contact %1 for additional assistance.</source>
        <translation>Se tiver dúvidas ou não souber como continuar, entre em contato com %1 para obter mais ajuda.</translation>
    </message>
</context>
<context>
    <name>NewAnswerKey</name>
    <message>
        <source>Answer Key</source>
        <translation>Gabarito</translation>
    </message>
    <message>
        <source>Number of Questions:</source>
        <translation>Número de perguntas:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Move question up</source>
        <translation>Mover pergunta para cima</translation>
    </message>
    <message>
        <source>Move question down</source>
        <translation>Mover pergunta para baixo</translation>
    </message>
    <message>
        <source>To save an incomplete answer key, the text &quot;BLANK&quot; must be typed in the Correct Answer field.</source>
        <translation>Para salvar um gabarito incompleto, digite o texto &quot;BLANK&quot; no campo Resposta correta.</translation>
    </message>
    <message>
        <source>Save Answer Key File</source>
        <translation>Salvar arquivo de gabarito</translation>
    </message>
    <message>
        <source>Sqllite files (*.sqlite)</source>
        <translation>Arquivos SQLite (*.sqlite)</translation>
    </message>
    <message>
        <source>Database file open by another process, Please close the file and then try again.</source>
        <translation>O arquivo do banco de dados está aberto em outro processo. Feche o arquivo e tente novamente.</translation>
    </message>
    <message>
        <source>Unable to save records to the database.</source>
        <translation>Não foi possível salvar os registros no banco de dados.</translation>
    </message>
    <message>
        <source>Unable to overwrite to existing file please verify the path and then try again.</source>
        <translation>Não foi possível substituir o arquivo existente. Verifique o caminho e tente novamente.</translation>
    </message>
    <message>
        <source>Error renaming the file to a new name please make sure the file does not already exist or is not open by another process and then try again.</source>
        <translation>Erro ao renomear o arquivo. Verifique se já não existe um arquivo com esse nome e se ele não está aberto em outro processo e tente novamente.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 já existe.
Deseja substituí-lo?</translation>
    </message>
</context>
<context>
    <name>OnTopMessage</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
</context>
<context>
    <name>OnlyPollingWarning</name>
    <message>
        <source>Close Polling</source>
        <translation>Encerrar votação</translation>
    </message>
    <message>
        <source>Please, first close session (toolbar) before editing Tallomir GO settings.</source>
        <translation>Primeiro encerre a sessão (barra de ferramentas) antes de editar as configurações do Tallomir GO.</translation>
    </message>
</context>
<context>
    <name>OpenAddress</name>
    <message>
        <source>Cannot open the address</source>
        <translation>Não é possível abrir o endereço</translation>
    </message>
    <message>
        <source>%1

No program to open this address was found.</source>
        <translation>%1

Nenhum programa para abrir este endereço foi encontrado.</translation>
    </message>
</context>
<context>
    <name>PollingPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Customize toolbar</source>
        <translation>Personalizar barra de ferramentas</translation>
    </message>
    <message>
        <source>Toolbar size:</source>
        <translation>Tamanho da barra de ferramentas:</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequena</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>The toolbar remembers its last location on the screen.</source>
        <translation>A barra de ferramentas lembra sua última posição na tela.</translation>
    </message>
    <message>
        <source>Reset location</source>
        <translation>Redefinir posição</translation>
    </message>
    <message>
        <source>Polling timer</source>
        <translation>Cronômetro da votação</translation>
    </message>
    <message>
        <source>Polling does not end until manually stopped.</source>
        <translation>A votação só termina quando for encerrada manualmente.</translation>
    </message>
    <message>
        <source>Count up from 0 seconds</source>
        <translation>Contar a partir de 0 segundos</translation>
    </message>
    <message>
        <source>00:15</source>
        <translation>00:15</translation>
    </message>
    <message>
        <source>00:30</source>
        <translation>00:30</translation>
    </message>
    <message>
        <source>00:45</source>
        <translation>00:45</translation>
    </message>
    <message>
        <source>01:00</source>
        <translation>01:00</translation>
    </message>
    <message>
        <source>01:15</source>
        <translation>01:15</translation>
    </message>
    <message>
        <source>01:30</source>
        <translation>01:30</translation>
    </message>
    <message>
        <source>01:45</source>
        <translation>01:45</translation>
    </message>
    <message>
        <source>02:00</source>
        <translation>02:00</translation>
    </message>
    <message>
        <source>02:15</source>
        <translation>02:15</translation>
    </message>
    <message>
        <source>02:30</source>
        <translation>02:30</translation>
    </message>
    <message>
        <source>02:45</source>
        <translation>02:45</translation>
    </message>
    <message>
        <source>03:00</source>
        <translation>03:00</translation>
    </message>
    <message>
        <source>03:15</source>
        <translation>03:15</translation>
    </message>
    <message>
        <source>03:30</source>
        <translation>03:30</translation>
    </message>
    <message>
        <source>03:45</source>
        <translation>03:45</translation>
    </message>
    <message>
        <source>04:00</source>
        <translation>04:00</translation>
    </message>
    <message>
        <source>  (min:sec)</source>
        <translation>  (min:s)</translation>
    </message>
    <message>
        <source>Polling ends automatically when time expires or when manually stopped.</source>
        <translation>A votação termina automaticamente quando o tempo acabar ou quando for encerrada manualmente.</translation>
    </message>
    <message>
        <source>Count down from </source>
        <translation>Contagem regressiva a partir de </translation>
    </message>
</context>
<context>
    <name>PollingQuestionViewer</name>
    <message>
        <source>Question Viewer</source>
        <translation>Visualizador de perguntas</translation>
    </message>
</context>
<context>
    <name>PollingStoppedStateWidget</name>
    <message>
        <source>Polling stopped</source>
        <translation>Votação encerrada</translation>
    </message>
</context>
<context>
    <name>PollingVoteStateWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Number of received votes for this session</source>
        <translation>Número de votos recebidos nesta sessão</translation>
    </message>
    <message>
        <source>9999</source>
        <translation>9999</translation>
    </message>
    <message>
        <source>00:00</source>
        <translation>00:00</translation>
    </message>
    <message>
        <source>Add time to timer</source>
        <translation>Adicionar tempo ao cronômetro</translation>
    </message>
    <message>
        <source>Increase vote polling duration</source>
        <translation>Aumentar a duração da votação</translation>
    </message>
    <message>
        <source>Subtract time to timer</source>
        <translation>Subtrair tempo do cronômetro</translation>
    </message>
    <message>
        <source>Decrease vote polling duration</source>
        <translation>Diminuir a duração da votação</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Progress Window</source>
        <translation>Janela de progresso</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Generating Report...</source>
        <translation>Gerando relatório...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Passwords not remembered</source>
        <translation>Senhas não memorizadas</translation>
    </message>
    <message>
        <source>No keyring service could be reached. Passwords you enter are used until Tallomir closes and are not remembered.</source>
        <translation>Não foi possível acessar nenhum serviço de chaveiro. As senhas informadas serão usadas até o Tallomir ser fechado e não serão memorizadas.</translation>
    </message>
    <message>
        <source>Tallomir is already running. 
Only one instance of Tallomir can run at a time.</source>
        <translation>O Tallomir já está em execução. 
Somente uma instância do Tallomir pode ser executada por vez.</translation>
    </message>
    <message>
        <source>An Internal error has occurred. 
Not able to check if multiple instance are used</source>
        <translation>Ocorreu um erro interno. 
Não foi possível verificar se há várias instâncias em uso</translation>
    </message>
</context>
<context>
    <name>QSaveFile</name>
    <message>
        <source>Filename refers to a directory</source>
        <translation>O nome do arquivo se refere a uma pasta</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>O arquivo existente %1 não pode ser gravado</translation>
    </message>
</context>
<context>
    <name>QuestionImage</name>
    <message>
        <source>View Chart</source>
        <translation>Ver gráfico</translation>
    </message>
</context>
<context>
    <name>QuestionViewer</name>
    <message>
        <source>Question Viewer</source>
        <translation>Visualizador de perguntas</translation>
    </message>
</context>
<context>
    <name>RegistrationWalk</name>
    <message numerus="yes">
        <source>The registration service cannot be reached. %n remotes were not looked up.</source>
        <translation>
            <numerusform>Não foi possível acessar o serviço de cadastro. %n controle não foi consultado.</numerusform>
            <numerusform>Não foi possível acessar o serviço de cadastro. %n controles não foram consultados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Report Settings</source>
        <translation>Configurações do relatório</translation>
    </message>
    <message>
        <source>Select the reports to be generated.</source>
        <translation>Selecione os relatórios que serão gerados.</translation>
    </message>
    <message>
        <source>Overall Summary</source>
        <translation>Resumo geral</translation>
    </message>
    <message>
        <source>Session Summary</source>
        <translation>Resumo da sessão</translation>
    </message>
    <message>
        <source>Student Summary</source>
        <translation>Resumo do aluno</translation>
    </message>
    <message>
        <source>Question Detail Report</source>
        <translation>Relatório detalhado por pergunta</translation>
    </message>
    <message>
        <source> (only available in CSV format)</source>
        <translation> (disponível somente no formato CSV)</translation>
    </message>
    <message>
        <source>Select the student information to be included in the reports.</source>
        <translation>Selecione as informações dos alunos que serão incluídas nos relatórios.</translation>
    </message>
    <message>
        <source>Student Name</source>
        <translation>Nome do aluno</translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation>ID do aluno</translation>
    </message>
    <message>
        <source>Clicker ID</source>
        <translation>ID do controle</translation>
    </message>
    <message>
        <source>Select the format</source>
        <translation>Selecione o formato</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Desmarcar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Select Destination Folder for Report File(s)</source>
        <translation>Selecione a pasta de destino dos arquivos de relatório</translation>
    </message>
    <message>
        <source>Please select student information and a report type. Then try again.</source>
        <translation>Selecione as informações dos alunos e um tipo de relatório. Depois, tente novamente.</translation>
    </message>
    <message>
        <source>The report data file %1 could not be written.</source>
        <translation>Não foi possível gravar o arquivo de dados do relatório %1.</translation>
    </message>
    <message>
        <source>Html Report Error</source>
        <translation>Erro no relatório HTML</translation>
    </message>
    <message>
        <source>Excel Report Error</source>
        <translation>Erro no relatório Excel</translation>
    </message>
    <message>
        <source>Report File(s)</source>
        <translation>Arquivos de relatório</translation>
    </message>
    <message>
        <source>Report Files (*.htm)</source>
        <translation>Arquivos de relatório (*.htm)</translation>
    </message>
    <message>
        <source>Report Files (*.xlsx)</source>
        <translation>Arquivos de relatório (*.xlsx)</translation>
    </message>
    <message>
        <source>Error openUrl%1</source>
        <translation>Não foi possível abrir o relatório %1.</translation>
    </message>
    <message>
        <source>Error: createHtmlReport(%1)
error(%2)
%3
</source>
        <translation>Não foi possível criar o relatório HTML (resultado %1, erro %2).
%3
</translation>
    </message>
    <message>
        <source>Error: createExcelReport(%1)
error(%2)
%3
</source>
        <translation>Não foi possível criar o relatório do Excel (resultado %1, erro %2).
%3
</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Changes to Results settings do not apply to sessions you’ve held in the past.</source>
        <translation>As alterações nas configurações de resultados não se aplicam às sessões já realizadas.</translation>
    </message>
    <message>
        <source>Multiple choice results</source>
        <translation>Resultados de múltipla escolha</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colorido</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromático</translation>
    </message>
    <message>
        <source>Numeric results</source>
        <translation>Resultados numéricos</translation>
    </message>
    <message>
        <source>Bar chart</source>
        <translation>Gráfico de barras</translation>
    </message>
    <message>
        <source>Histograms</source>
        <translation>Histogramas</translation>
    </message>
    <message>
        <source>Sort responses by most popular</source>
        <translation>Ordenar as respostas pelas mais votadas</translation>
    </message>
    <message>
        <source>Sort responses in numeric order</source>
        <translation>Ordenar as respostas em ordem numérica</translation>
    </message>
    <message>
        <source>Number of significant figures:</source>
        <translation>Número de algarismos significativos:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>Number of bins:</source>
        <translation>Número de intervalos:</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Show mean and standard deviation</source>
        <translation>Mostrar média e desvio padrão</translation>
    </message>
    <message>
        <source>Short answer results</source>
        <translation>Resultados de resposta curta</translation>
    </message>
    <message>
        <source>Number of significant characters:</source>
        <translation>Número de caracteres significativos:</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>Results display</source>
        <translation>Exibição dos resultados</translation>
    </message>
    <message>
        <source>Only display results from registered remotes</source>
        <translation>Exibir somente resultados de controles cadastrados</translation>
    </message>
    <message>
        <source>  (affects results chart only)</source>
        <translation>  (afeta somente o gráfico de resultados)</translation>
    </message>
    <message>
        <source>(affects results chart only)</source>
        <translation>(afeta somente o gráfico de resultados)</translation>
    </message>
</context>
<context>
    <name>RollCallGUI</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Explanation text</source>
        <translation>Texto explicativo</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>0/0</source>
        <translation>0/0</translation>
    </message>
    <message>
        <source>Registered:</source>
        <translation>Cadastrados:</translation>
    </message>
    <message>
        <source>Time remaining:</source>
        <translation>Tempo restante:</translation>
    </message>
    <message>
        <source>00</source>
        <translation>00</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Roll Call Registration</source>
        <translation>Cadastro por chamada</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Arquivo %1 não encontrado</translation>
    </message>
    <message>
        <source>Pointer to LMS is NULL</source>
        <translation>O ponteiro para o LMS é NULL</translation>
    </message>
    <message>
        <source>Closing...</source>
        <translation>Fechando...</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to save the roll call&apos;s registrations.</source>
        <translation>Não foi possível salvar os cadastros da chamada.</translation>
    </message>
    <message>
        <source>Register by pressing the %1-letter code shown in your box: unregister by pressing code %2</source>
        <translation>Para se cadastrar, pressione o código de %1 letras mostrado no seu quadro; para cancelar o cadastro, pressione o código %2</translation>
    </message>
</context>
<context>
    <name>RollCallRegistrationPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>In-class (roll call) registration</source>
        <translation>Cadastro em sala (por chamada)</translation>
    </message>
    <message>
        <source>Display student:</source>
        <translation>Exibir aluno:</translation>
    </message>
    <message>
        <source>Name (Last name, First name)</source>
        <translation>Nome (Sobrenome, Nome)</translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation>ID do aluno</translation>
    </message>
    <message>
        <source>Both Name and Student ID</source>
        <translation>Nome e ID do aluno</translation>
    </message>
    <message>
        <source>Display next group of students every:</source>
        <translation>Exibir o próximo grupo de alunos a cada:</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>Once a student registers in roll call:</source>
        <translation>Após o cadastro na chamada:</translation>
    </message>
    <message>
        <source>Student continues to be displayed</source>
        <translation>O aluno continua sendo exibido</translation>
    </message>
    <message>
        <source>Student is no longer displayed</source>
        <translation>O aluno deixa de ser exibido</translation>
    </message>
</context>
<context>
    <name>RosterImport</name>
    <message>
        <source>Import LMS Roster</source>
        <translation>Importar lista de alunos do LMS</translation>
    </message>
    <message>
        <source>Select a LMS Roster file to import</source>
        <translation>Selecione um arquivo de lista de alunos do LMS para importar</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Comma Seperated Files (*.csv)</source>
        <translation>Arquivos separados por vírgula (*.csv)</translation>
    </message>
    <message>
        <source>Incorrect Roster File Format</source>
        <translation>Formato do arquivo de lista de alunos incorreto</translation>
    </message>
    <message>
        <source>The roster file format chosen does not match the LMS selected in settings. Please check your file and try again.</source>
        <translation>O formato do arquivo de lista de alunos escolhido não corresponde ao LMS selecionado nas configurações. Verifique o arquivo e tente novamente.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Nenhum arquivo selecionado</translation>
    </message>
    <message>
        <source>Please select a valid roster file and try again.</source>
        <translation>Selecione um arquivo de lista de alunos válido e tente novamente.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Error copying file.</source>
        <translation>Erro ao copiar o arquivo.</translation>
    </message>
</context>
<context>
    <name>SakaiIntegrator</name>
    <message>
        <source>The login credentials you entered were not recognized. Please check your entries and try again.</source>
        <translation>As credenciais de login informadas não foram reconhecidas. Verifique os dados informados e tente novamente.</translation>
    </message>
    <message>
        <source>The Tallomir integrate plug-in is not deployed on this LMS server.</source>
        <translation>O plug-in de integração do Tallomir não está instalado neste servidor LMS.</translation>
    </message>
    <message>
        <source>This LMS server is configured to use single sign-on. Please check your SSO settings and try again.</source>
        <translation>Este servidor LMS está configurado para usar login único (SSO). Verifique suas configurações de SSO e tente novamente.</translation>
    </message>
    <message>
        <source>The server is not responding and has timed out. Please check your entries and try again.</source>
        <translation>O servidor não está respondendo e o tempo limite se esgotou. Verifique os dados informados e tente novamente.</translation>
    </message>
    <message>
        <source>The key entered does not match the shared key on the LMS. Please check your entry and try again.</source>
        <translation>A chave informada não corresponde à chave compartilhada no LMS. Verifique o que foi digitado e tente novamente.</translation>
    </message>
    <message>
        <source>The login credentials entered are not valid. Please check your entries and try again.</source>
        <translation>As credenciais de login informadas não são válidas. Verifique os dados informados e tente novamente.</translation>
    </message>
    <message>
        <source>The server you have specified requires SSL encryption. Please update the URL to use https or specify a different server.</source>
        <translation>O servidor especificado exige criptografia SSL. Atualize a URL para usar https ou especifique outro servidor.</translation>
    </message>
    <message>
        <source>No data found to upload.</source>
        <translation>Nenhum dado encontrado para enviar.</translation>
    </message>
    <message>
        <source>No roster found</source>
        <translation>Nenhuma lista de alunos encontrada</translation>
    </message>
</context>
<context>
    <name>ScoringPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Changes to Scoring settings do not apply to sessions you’ve held in the past. You can make scoring adjustments to past sessions in the Gradebook.</source>
        <translation>As alterações nas configurações de pontuação não se aplicam às sessões já realizadas. Você pode ajustar a pontuação das sessões anteriores no diário de classe.</translation>
    </message>
    <message>
        <source>Participation points</source>
        <translation>Pontos de participação</translation>
    </message>
    <message>
        <source>Session participation points:</source>
        <translation>Pontos de participação da sessão:</translation>
    </message>
    <message>
        <source>Points are awarded all-or-nothing for the session.</source>
        <translation>Os pontos da sessão são concedidos integralmente ou não são concedidos.</translation>
    </message>
    <message>
        <source>To earn participation points students must respond to:</source>
        <translation>Para ganhar os pontos de participação, os alunos devem responder a:</translation>
    </message>
    <message>
        <source>100% of questions</source>
        <translation>100% das perguntas</translation>
    </message>
    <message>
        <source>all but one question</source>
        <translation>todas as perguntas, menos uma</translation>
    </message>
    <message>
        <source>at least 75% of the questions</source>
        <translation>pelo menos 75% das perguntas</translation>
    </message>
    <message>
        <source>at least 50% of the questions</source>
        <translation>pelo menos 50% das perguntas</translation>
    </message>
    <message>
        <source>at least one question</source>
        <translation>pelo menos uma pergunta</translation>
    </message>
    <message>
        <source>Performance points</source>
        <translation>Pontos de desempenho</translation>
    </message>
    <message>
        <source>Each question is worth the total of the point values.</source>
        <translation>Cada pergunta vale a soma dos valores de pontos.</translation>
    </message>
    <message>
        <source>Points for correct response:</source>
        <translation>Pontos por resposta correta:</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>Points for responding:</source>
        <translation>Pontos por responder:</translation>
    </message>
    <message>
        <source>Limit the total performance points earned in a session to a maximum of:</source>
        <translation>Limitar o total de pontos de desempenho obtidos em uma sessão a no máximo:</translation>
    </message>
</context>
<context>
    <name>SelectLanguage</name>
    <message>
        <source>Select Language:</source>
        <translation>Selecione o idioma:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SessionStatistics</name>
    <message>
        <source>Session Statistics</source>
        <translation>Estatísticas da sessão</translation>
    </message>
    <message>
        <source>Select a Session</source>
        <translation>Selecione uma sessão</translation>
    </message>
    <message>
        <source>Session Name</source>
        <translation>Nome da sessão</translation>
    </message>
    <message>
        <source>Total Losses of Votes</source>
        <translation>Total de votos perdidos</translation>
    </message>
    <message>
        <source>Vote Lost Between Sequence Numbers</source>
        <translation>Votos perdidos entre números de sequência</translation>
    </message>
    <message>
        <source>Total Counted Votes</source>
        <translation>Total de votos contabilizados</translation>
    </message>
    <message>
        <source>Total Received Votes</source>
        <translation>Total de votos recebidos</translation>
    </message>
    <message>
        <source>Session Received Vote History File</source>
        <translation>Arquivo de histórico de votos recebidos na sessão</translation>
    </message>
    <message>
        <source>Total Received Votes after Polling Stopped</source>
        <translation>Total de votos recebidos após o encerramento da votação</translation>
    </message>
</context>
<context>
    <name>SessionSummary</name>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Delete Session</source>
        <translation>Excluir sessão</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this session?</source>
        <translation>Tem certeza de que deseja excluir esta sessão?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Could not connect to Vorn. Please ensure you have an internet connection and try again. Your session will not be deleted.</source>
        <translation>Não foi possível conectar ao Vorn. Verifique se há conexão com a internet e tente novamente. Sua sessão não será excluída.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Session Summary</source>
        <translation>Resumo da sessão</translation>
    </message>
    <message>
        <source>Course Title:</source>
        <translation>Título do curso:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Session Name:</source>
        <translation>Nome da sessão:</translation>
    </message>
    <message>
        <source>Number of Students:</source>
        <translation>Número de alunos:</translation>
    </message>
    <message>
        <source>Number of Questions:</source>
        <translation>Número de perguntas:</translation>
    </message>
    <message>
        <source>Session Date:</source>
        <translation>Data da sessão:</translation>
    </message>
    <message>
        <source>Session Time:</source>
        <translation>Horário da sessão:</translation>
    </message>
    <message>
        <source>Class Average:</source>
        <translation>Média da turma:</translation>
    </message>
    <message>
        <source>Total Points Available:</source>
        <translation>Total de pontos possíveis:</translation>
    </message>
</context>
<context>
    <name>SessionViewScoring</name>
    <message>
        <source>100% of questions</source>
        <translation>100% das perguntas</translation>
    </message>
    <message>
        <source>all but one question</source>
        <translation>todas as perguntas, menos uma</translation>
    </message>
    <message>
        <source>at least 75% of the questions</source>
        <translation>pelo menos 75% das perguntas</translation>
    </message>
    <message>
        <source>at least 50% of the questions</source>
        <translation>pelo menos 50% das perguntas</translation>
    </message>
    <message>
        <source>at least one question</source>
        <translation>pelo menos uma pergunta</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Session Scoring</source>
        <translation>Pontuação da sessão</translation>
    </message>
    <message>
        <source>Participation:</source>
        <translation>Participação:</translation>
    </message>
    <message>
        <source>Participants will earn</source>
        <translation>Os participantes ganharão</translation>
    </message>
    <message>
        <source>participation points when they</source>
        <translation>pontos de participação quando</translation>
    </message>
    <message>
        <source>respond to</source>
        <translation>responderem a</translation>
    </message>
    <message>
        <source>Participation points are awarded all or nothing for each polling session.</source>
        <translation>Os pontos de participação de cada sessão de votação são concedidos integralmente ou não são concedidos.</translation>
    </message>
    <message>
        <source>Performance:</source>
        <translation>Desempenho:</translation>
    </message>
    <message>
        <source>Points for responding</source>
        <translation>Pontos por responder</translation>
    </message>
    <message>
        <source>Points for correct response</source>
        <translation>Pontos por resposta correta</translation>
    </message>
    <message>
        <source>Total possible points per question</source>
        <translation>Total de pontos possíveis por pergunta</translation>
    </message>
    <message>
        <source>Limit the total performance points earned in a session to:</source>
        <translation>Limitar o total de pontos de desempenho obtidos em uma sessão a:</translation>
    </message>
</context>
<context>
    <name>SessionViewWindow</name>
    <message>
        <source>Session Not Saved</source>
        <translation>Sessão não salva</translation>
    </message>
    <message>
        <source>The change could not be saved in the session file %1. The session is shown as the file holds it.</source>
        <translation>Não foi possível salvar a alteração no arquivo de sessão %1. A sessão é exibida conforme consta no arquivo.</translation>
    </message>
    <message>
        <source>Significant Figures:</source>
        <translation>Algarismos significativos:</translation>
    </message>
    <message>
        <source>Significant Characters:</source>
        <translation>Caracteres significativos:</translation>
    </message>
    <message>
        <source>Delete question.</source>
        <translation>Excluir pergunta.</translation>
    </message>
    <message>
        <source>View actual results chart from polling session.</source>
        <translation>Ver o gráfico com os resultados reais da sessão de votação.</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>Resposta</translation>
    </message>
    <message>
        <source>Vote %</source>
        <translation>% de votos</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Votos</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Session Summary.</source>
        <translation>Resumo da sessão.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumo</translation>
    </message>
    <message>
        <source>Session Scoring.</source>
        <translation>Pontuação da sessão.</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Pontuação</translation>
    </message>
    <message>
        <source>Undelete Question</source>
        <translation>Restaurar pergunta</translation>
    </message>
    <message>
        <source>Undelete question.</source>
        <translation>Restaurar pergunta.</translation>
    </message>
    <message>
        <source>Delete Question</source>
        <translation>Excluir pergunta</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this question? Deleting a question will permanently remove it along with all of the student data from the session.</source>
        <translation>Tem certeza de que deseja excluir esta pergunta? A pergunta e todos os dados dos alunos sobre ela serão removidos permanentemente da sessão.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Questions cannot be undeleted for students using VORN. Do you wish to undelete this question?</source>
        <translation>Não é possível restaurar perguntas para os alunos que usam o Vorn. Deseja restaurar esta pergunta?</translation>
    </message>
    <message>
        <source>Undelete</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Could not connect to Tallomir Vorn. Please ensure you have an internet connection and try again. Your question will not be deleted.</source>
        <translation>Não foi possível conectar ao Tallomir Vorn. Verifique se há conexão com a internet e tente novamente. Sua pergunta não será excluída.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Janela principal</translation>
    </message>
    <message>
        <source>Open Gradebook</source>
        <translation>Abrir diário de classe</translation>
    </message>
    <message>
        <source>Loan Clicker</source>
        <translation>Emprestar controle</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>Excluir curso</translation>
    </message>
    <message>
        <source>Start Session</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Resume Session</source>
        <translation>Retomar sessão</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Tallomir Help</source>
        <translation>Ajuda do Tallomir</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Question 2</source>
        <translation>Pergunta 2</translation>
    </message>
    <message>
        <source>View Chart</source>
        <translation>Ver gráfico</translation>
    </message>
    <message>
        <source>Question Type:</source>
        <translation>Tipo de pergunta:</translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation>Múltipla escolha</translation>
    </message>
    <message>
        <source>Correct Answer:</source>
        <translation>Resposta correta:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Curso</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sessão</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>%1 (Deleted)</source>
        <translation>%1 (excluída)</translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation>Pergunta %1</translation>
    </message>
</context>
<context>
    <name>SettingsWidget</name>
    <message>
        <source>The course settings could not be written to %1 in the course folder.
Your changes are kept for this session only. Please check the folder and save again.</source>
        <translation>Não foi possível gravar as configurações do curso em %1 na pasta do curso.
Suas alterações valem somente para esta sessão. Verifique a pasta e salve novamente.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Warning: the course is not set yet. These settings will be stored only for this session.</source>
        <translation>Atenção: o curso ainda não foi definido. Estas configurações serão guardadas somente para esta sessão.</translation>
    </message>
    <message>
        <source>Course Settings</source>
        <translation>Configurações do curso</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Pontuação</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Base Display</source>
        <translation>Visor da base</translation>
    </message>
    <message>
        <source>Roll Call</source>
        <translation>Chamada</translation>
    </message>
    <message>
        <source>Demographics</source>
        <translation>Dados demográficos</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Cadastro</translation>
    </message>
    <message>
        <source>Gradebook</source>
        <translation>Diário de classe</translation>
    </message>
    <message>
        <source> and </source>
        <translation> e </translation>
    </message>
</context>
<context>
    <name>SppProgress</name>
    <message>
        <source>Self-Paced Polling Results</source>
        <translation>Resultados da votação no ritmo do aluno</translation>
    </message>
    <message>
        <source>Class Average:</source>
        <translation>Média da turma:</translation>
    </message>
    <message>
        <source>Average Complete:</source>
        <translation>Conclusão média:</translation>
    </message>
    <message>
        <source>You are about to display student data. Make sure that your screen is not viewable by students before continuing.</source>
        <translation>Você vai exibir dados dos alunos. Antes de continuar, verifique se a sua tela não está visível para os alunos.</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>Não mostrar esta mensagem novamente.</translation>
    </message>
    <message>
        <source>Self-Paced Polling</source>
        <translation>Votação no ritmo do aluno</translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation>ID do aluno</translation>
    </message>
    <message>
        <source>Student Name</source>
        <translation>Nome do aluno</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Conclusão</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>N/D</translation>
    </message>
</context>
<context>
    <name>SppSettings</name>
    <message>
        <source>Self-Paced Polling Settings</source>
        <translation>Configurações da votação no ritmo do aluno</translation>
    </message>
    <message>
        <source>Polling Settings</source>
        <translation>Configurações da votação</translation>
    </message>
    <message>
        <source>Open polling for:</source>
        <translation>Manter a votação aberta por:</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Stop polling at:</source>
        <translation>Encerrar a votação às:</translation>
    </message>
    <message>
        <source>No time limit</source>
        <translation>Sem limite de tempo</translation>
    </message>
    <message>
        <source>Answer Key</source>
        <translation>Gabarito</translation>
    </message>
    <message>
        <source>I do not have an answer key</source>
        <translation>Não tenho gabarito</translation>
    </message>
    <message>
        <source>Number of questions:</source>
        <translation>Número de perguntas:</translation>
    </message>
    <message>
        <source>The number of questions on the &quot;test&quot; you are distributing.</source>
        <translation>O número de perguntas da &quot;prova&quot; que você está distribuindo.</translation>
    </message>
    <message>
        <source>I have an answer key</source>
        <translation>Tenho um gabarito</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>Please enter a value in Hours and/or Minutes field(s).</source>
        <translation>Informe um valor no(s) campo(s) Horas e/ou Minutos.</translation>
    </message>
    <message>
        <source>Please enter a numeric value greater than zero in Hours and/or Minutes field(s).</source>
        <translation>Informe um valor numérico maior que zero no(s) campo(s) Horas e/ou Minutos.</translation>
    </message>
    <message>
        <source>You must choose a stop time that is later than the current time.</source>
        <translation>Escolha um horário de encerramento posterior ao horário atual.</translation>
    </message>
    <message>
        <source>Please enter a numeric value greater than zero in the Number of Questions field.</source>
        <translation>Informe um valor numérico maior que zero no campo Número de perguntas.</translation>
    </message>
    <message>
        <source>Please choose an answer key.</source>
        <translation>Escolha um gabarito.</translation>
    </message>
    <message>
        <source>Settings are not completed.</source>
        <translation>As configurações não estão completas.</translation>
    </message>
    <message>
        <source>Start Polling</source>
        <translation>Iniciar votação</translation>
    </message>
    <message>
        <source>Select Answer Key</source>
        <translation>Selecionar gabarito</translation>
    </message>
    <message>
        <source>Sqllite files (*.sqlite)</source>
        <translation>Arquivos SQLite (*.sqlite)</translation>
    </message>
    <message>
        <source>Self-Paced Polling</source>
        <translation>Votação no ritmo do aluno</translation>
    </message>
</context>
<context>
    <name>StateCheckingBase</name>
    <message>
        <source>Base Firmware May Require Update</source>
        <translation>O firmware da base pode precisar de atualização</translation>
    </message>
    <message>
        <source>Base Firmware Update Required</source>
        <translation>É necessário atualizar o firmware da base</translation>
    </message>
    <message>
        <source>Tallomir GO Network Connection Error</source>
        <translation>Erro de conexão de rede do Tallomir GO</translation>
    </message>
    <message>
        <source>There was an error connecting to the network. If you continue, Tallomir GO will be temporarily disabled for the session and only students with physical clickers may vote.</source>
        <translation>Ocorreu um erro ao conectar à rede. Se você continuar, o Tallomir GO será desativado temporariamente nesta sessão e somente os alunos com controles físicos poderão votar.</translation>
    </message>
    <message>
        <source>Disable and Continue</source>
        <translation>Desativar e continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Tallomir GO Session Error</source>
        <translation>Erro na sessão do Tallomir GO</translation>
    </message>
    <message>
        <source>There was an error initiating an Tallomir GO session. Verify your Tallomir GO settings or temporarily disable Tallomir GO and continue with the session. If you continue, only students with physical clickers may vote.</source>
        <translation>Ocorreu um erro ao iniciar uma sessão do Tallomir GO. Verifique suas configurações do Tallomir GO ou desative-o temporariamente e continue a sessão. Se você continuar, somente os alunos com controles físicos poderão votar.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Network Connection Error</source>
        <translation>Erro de conexão de rede</translation>
    </message>
    <message>
        <source>There was an error connecting to the network. If you continue, Vorn Polling will be temporarily disabled for the session and only students with physical clickers may vote.</source>
        <translation>Ocorreu um erro ao conectar à rede. Se você continuar, a votação pelo Vorn será desativada temporariamente nesta sessão e somente os alunos com controles físicos poderão votar.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Try unplugging and plugging your base back in and try again. If you continue to see this message, you must update your firmware. Download the firmware updater from %1 or contact your school admin for assistance.</source>
        <translation>Desconecte e reconecte a base e tente novamente. Se esta mensagem continuar aparecendo, será necessário atualizar o firmware. Baixe o atualizador de firmware em %1 ou peça ajuda ao administrador da sua instituição.</translation>
    </message>
    <message>
        <source>You must update your base firmware to run an Tallomir session. Visit the %1 website to download the firmware updater utility or contact your school admin for assistance.</source>
        <translation>Você precisa atualizar o firmware da base para realizar uma sessão do Tallomir. Acesse o site %1 para baixar o utilitário de atualização de firmware ou peça ajuda ao administrador da sua instituição.</translation>
    </message>
</context>
<context>
    <name>StatePollingStopped</name>
    <message>
        <source>Tallomir GO Network Connection Error</source>
        <translation>Erro de conexão de rede do Tallomir GO</translation>
    </message>
    <message>
        <source>A network connection error occurred during polling for this question and some Tallomir GO votes may have been lost. Check your connection and re-poll this question if you have students using Tallomir GO.</source>
        <translation>Ocorreu um erro de conexão de rede durante a votação desta pergunta e alguns votos do Tallomir GO podem ter sido perdidos. Verifique sua conexão e repita a votação desta pergunta se houver alunos usando o Tallomir GO.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>StatePollingVotes</name>
    <message>
        <source>Self-Paced Polling</source>
        <translation>Votação no ritmo do aluno</translation>
    </message>
    <message>
        <source>Once ended, a Self-Paced Polling session cannot be resumed. Do you want to end this session?</source>
        <translation>Depois de encerrada, uma sessão de votação no ritmo do aluno não pode ser retomada. Deseja encerrar esta sessão?</translation>
    </message>
    <message>
        <source>Show the progress window after the session has ended.</source>
        <translation>Mostrar a janela de progresso depois que a sessão for encerrada.</translation>
    </message>
</context>
<context>
    <name>StateToolBarShown</name>
    <message>
        <source>Vorn Polling Error</source>
        <translation>Erro na votação pelo Vorn</translation>
    </message>
    <message>
        <source>This course has ended. Please change the end date to use Vorn Polling for this course.</source>
        <translation>Este curso já terminou. Altere a data de término para usar a votação pelo Vorn neste curso.</translation>
    </message>
    <message>
        <source>Vorn Polling Error(%1)</source>
        <translation>Erro na votação pelo Vorn (%1)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Tallomir GO Session Error</source>
        <translation>Erro na sessão do Tallomir GO</translation>
    </message>
    <message>
        <source>There was an error initiating an Tallomir GO session. Verify your Tallomir GO settings or temporarily disable Tallomir GO and continue with the session. If you continue, only students with physical clickers may vote.</source>
        <translation>Ocorreu um erro ao iniciar uma sessão do Tallomir GO. Verifique suas configurações do Tallomir GO ou desative-o temporariamente e continue a sessão. Se você continuar, somente os alunos com controles físicos poderão votar.</translation>
    </message>
    <message>
        <source>Disable and Continue</source>
        <translation>Desativar e continuar</translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation>Não foi possível conectar ao Vorn. Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Status of the application and base</source>
        <translation>Status do aplicativo e da base</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
</context>
<context>
    <name>StudentDetails</name>
    <message>
        <source>Student Details</source>
        <translation>Detalhes do aluno</translation>
    </message>
    <message>
        <source>Student ID:</source>
        <translation>ID do aluno:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Sobrenome:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Registered Tallomir IDs:</source>
        <translation>IDs de controle cadastrados:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Delete Student</source>
        <translation>Excluir aluno</translation>
    </message>
    <message>
        <source>Remove Tallomir ID</source>
        <translation>Remover ID do controle</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this Tallomir remote ID from your existing session data?</source>
        <translation>Tem certeza de que deseja remover este ID de controle dos dados das sessões existentes?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The clicker ID has been successfully removed from your roster.</source>
        <translation>O ID do controle foi removido da sua lista de alunos.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this student from your roster? This action cannot be undone.</source>
        <translation>Tem certeza de que deseja excluir este aluno da sua lista de alunos? Esta ação não pode ser desfeita.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>The student could not be deleted from the roster file (roster.txt).</source>
        <translation>Não foi possível excluir o aluno do arquivo da lista de alunos (roster.txt).</translation>
    </message>
    <message>
        <source>The student has been deleted from your roster.</source>
        <translation>O aluno foi excluído da sua lista de alunos.</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to save the student&apos;s registrations.</source>
        <translation>Não foi possível salvar os cadastros do aluno.</translation>
    </message>
</context>
<context>
    <name>SyncLMS</name>
    <message>
        <source>Synchronize</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Synchronizing student Tallomir remote and Tallomir Vorn registrations...</source>
        <translation>Sincronizando os cadastros de controles Tallomir e do Tallomir Vorn dos alunos...</translation>
    </message>
    <message>
        <source>Student 49 of 50</source>
        <translation>Aluno 49 de 50</translation>
    </message>
    <message>
        <source>Please Note: For optimum performance, only upload final scores to your LMS. Attempting to upload modified scores at a later time may result in an error. Please contact your administrator if you encounter an error.</source>
        <translation>Observação: para um melhor desempenho, envie ao LMS somente as notas finais. Tentar enviar notas alteradas mais tarde pode causar erro. Se ocorrer um erro, entre em contato com o administrador.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Student %1 of %2</source>
        <translation>Aluno %1 de %2</translation>
    </message>
    <message>
        <source>Failed to get student registration for Tallomir ID %1.</source>
        <translation>Não foi possível obter o cadastro do aluno para o ID do controle %1.</translation>
    </message>
    <message>
        <source>Sync Roster</source>
        <translation>Sincronizar lista de alunos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Downloading roster from LMS server</source>
        <translation>Baixando a lista de alunos do servidor do LMS</translation>
    </message>
    <message>
        <source>This might take several minutes depending on the size of the roster and your connection speed.</source>
        <translation>Isso pode levar alguns minutos, dependendo do tamanho da lista de alunos e da velocidade da sua conexão.</translation>
    </message>
    <message>
        <source>Received roster information, processing...</source>
        <translation>Informações da lista de alunos recebidas, processando...</translation>
    </message>
    <message>
        <source>Received roster information, processing... - page %1 of %2</source>
        <translation>Informações da lista de alunos recebidas, processando... - página %1 de %2</translation>
    </message>
    <message>
        <source>Student %1 Of %2</source>
        <translation>Aluno %1 de %2</translation>
    </message>
    <message>
        <source>Student roster downloaded successfully.</source>
        <translation>Lista de alunos baixada com sucesso.</translation>
    </message>
    <message>
        <source>Sync Scores</source>
        <translation>Sincronizar notas</translation>
    </message>
    <message>
        <source>Continue Sync</source>
        <translation>Continuar sincronização</translation>
    </message>
    <message>
        <source>Uploading scores to LMS server</source>
        <translation>Enviando as notas para o servidor do LMS</translation>
    </message>
    <message>
        <source>Scores uploaded successfully.</source>
        <translation>Notas enviadas com sucesso.</translation>
    </message>
    <message>
        <source>No scores to upload.</source>
        <translation>Não há notas para enviar.</translation>
    </message>
    <message>
        <source>The roster could not be downloaded; nothing was changed.</source>
        <translation>Não foi possível baixar a lista de alunos; nada foi alterado.</translation>
    </message>
</context>
<context>
    <name>Synchronize</name>
    <message>
        <source>Synchronizing student Tallomir remote and Tallomir Vorn registrations...</source>
        <translation>Sincronizando os cadastros de controles Tallomir e do Tallomir Vorn dos alunos...</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Student %1 of %2</source>
        <translation>Aluno %1 de %2</translation>
    </message>
    <message>
        <source>Failed to get student registration for Tallomir ID %1.</source>
        <translation>Não foi possível obter o cadastro do aluno para o ID do controle %1.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message numerus="yes">
        <source>Synchronization complete. %n records were updated.</source>
        <translation>
            <numerusform>Sincronização concluída. %n registro foi atualizado.</numerusform>
            <numerusform>Sincronização concluída. %n registros foram atualizados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TallomirGOSettings</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Tallomir GO Registration</source>
        <translation>Cadastro no Tallomir GO</translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation>Seu endereço de e-mail</translation>
    </message>
    <message>
        <source>Confirm Email Address</source>
        <translation>Confirme o endereço de e-mail</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>Crie uma senha</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirme a senha</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Middle Initial</source>
        <translation>Inicial do nome do meio</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Sobrenome</translation>
    </message>
    <message>
        <source>School ZIP/Postal Code</source>
        <translation>CEP da escola</translation>
    </message>
    <message>
        <source>Lookup</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>University Name</source>
        <translation>Nome da universidade</translation>
    </message>
    <message>
        <source>Tallomir GO participation in this course</source>
        <translation>Participação do Tallomir GO neste curso</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Permitida</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>Não permitida</translation>
    </message>
    <message>
        <source>Verify that your classroom meets the Wi-Fi requirements</source>
        <translation>Verifique se a sua sala de aula atende aos requisitos de Wi-Fi</translation>
    </message>
    <message>
        <source>Students using Tallomir GO will not see this course in their list of available courses.</source>
        <translation>Os alunos que usam o Tallomir GO não verão este curso na lista de cursos disponíveis.</translation>
    </message>
    <message>
        <source>Tallomir GO participation in your other courses</source>
        <translation>Participação do Tallomir GO nos seus outros cursos</translation>
    </message>
    <message>
        <source>View and Manage</source>
        <translation>Ver e gerenciar</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Tallomir GO Settings</source>
        <translation>Configurações do Tallomir GO</translation>
    </message>
    <message>
        <source>Tallomir GO Network Connection Error</source>
        <translation>Erro de conexão de rede do Tallomir GO</translation>
    </message>
    <message>
        <source>There was an error connecting to the network. Check your connection and try again.</source>
        <translation>Ocorreu um erro ao conectar à rede. Verifique sua conexão e tente novamente.</translation>
    </message>
    <message>
        <source>Email cannot be blank</source>
        <translation>O e-mail não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your valid email id</source>
        <translation>Informe um e-mail válido</translation>
    </message>
    <message>
        <source>Password cannot be blank</source>
        <translation>A senha não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation>Informe sua senha</translation>
    </message>
    <message>
        <source>Invalid email Id</source>
        <translation>E-mail inválido</translation>
    </message>
    <message>
        <source>Please enter your valid email id. Your email id does not match with confirm email</source>
        <translation>Informe um e-mail válido. O e-mail informado não corresponde à confirmação</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Senha inválida</translation>
    </message>
    <message>
        <source>Your password confirmation does not match. Please check your password</source>
        <translation>A confirmação da senha não corresponde. Verifique sua senha</translation>
    </message>
    <message>
        <source>Instructor&apos;s first name cannot be blank</source>
        <translation>O nome do professor não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your first name</source>
        <translation>Informe seu nome</translation>
    </message>
    <message>
        <source>Instructor&apos;s last name cannot be blank</source>
        <translation>O sobrenome do professor não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your last name</source>
        <translation>Informe seu sobrenome</translation>
    </message>
    <message>
        <source>Institution Zip/Postal Code cannot be blank</source>
        <translation>O CEP da instituição não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your zip code and institution name.</source>
        <translation>Informe seu CEP e o nome da instituição.</translation>
    </message>
    <message>
        <source>University name cannot be blank</source>
        <translation>O nome da universidade não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please select your university name from the drop down menu</source>
        <translation>Selecione o nome da sua universidade no menu suspenso</translation>
    </message>
    <message>
        <source>Tallomir GO settings not saved</source>
        <translation>Configurações do Tallomir GO não salvas</translation>
    </message>
    <message>
        <source>Your Tallomir GO sign-in could not be written to the disk. Nothing was sent to the Tallomir GO server. Check that the program&apos;s Resources folder can be written and try again.</source>
        <translation>Não foi possível gravar seu login do Tallomir GO no disco. Nada foi enviado ao servidor do Tallomir GO. Verifique se é possível gravar na pasta Resources do programa e tente novamente.</translation>
    </message>
</context>
<context>
    <name>TallomirGoPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Tallomir GO is the mobile clicker solution that lets students vote using their laptop or smart phone. Check with your IT administrator to be sure that your classroom meets the Wi-Fi requirements to support Tallomir GO.</source>
        <translation>O Tallomir GO é a solução de controle móvel que permite aos alunos votar pelo notebook ou pelo celular. Confirme com o administrador de TI se a sua sala de aula atende aos requisitos de Wi-Fi para usar o Tallomir GO.</translation>
    </message>
    <message>
        <source>Warning label</source>
        <translation>Rótulo de aviso</translation>
    </message>
    <message>
        <source>Course registration</source>
        <translation>Cadastro do curso</translation>
    </message>
    <message>
        <source>When Tallomir GO is allowed, students use this registration information to find and join your session with their mobile device.</source>
        <translation>Quando o Tallomir GO é permitido, os alunos usam estas informações de cadastro para encontrar e entrar na sua sessão pelo dispositivo móvel.</translation>
    </message>
    <message>
        <source>Tallomir GO:</source>
        <translation>Tallomir GO:</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>Não permitida</translation>
    </message>
    <message>
        <source>Instructor Name:</source>
        <translation>Nome do professor:</translation>
    </message>
    <message>
        <source>[Not Yet Registered]</source>
        <translation>[Ainda não cadastrado]</translation>
    </message>
    <message>
        <source>School ZIP/Postal Code:</source>
        <translation>CEP da escola:</translation>
    </message>
    <message>
        <source>School Name:</source>
        <translation>Nome da escola:</translation>
    </message>
    <message>
        <source>Edit Tallomir GO Settings</source>
        <translation>Editar configurações do Tallomir GO</translation>
    </message>
    <message>
        <source>Editing requires an Internet connection to sync with the Tallomir GO server.</source>
        <translation>A edição requer conexão com a internet para sincronizar com o servidor do Tallomir GO.</translation>
    </message>
    <message>
        <source>Unable to sync with Tallomir GO server. Information shown may not be up-to-date.</source>
        <translation>Não foi possível sincronizar com o servidor do Tallomir GO. As informações exibidas podem estar desatualizadas.</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Permitida</translation>
    </message>
</context>
<context>
    <name>TallomirLite</name>
    <message>
        <source>TallomirLite main Toolbar</source>
        <translation>Barra de ferramentas principal do TallomirLite</translation>
    </message>
    <message>
        <source>Scanning frequency ...</source>
        <translation>Verificando a frequência ...</translation>
    </message>
    <message>
        <source>Searching for a base...</source>
        <translation>Procurando uma base...</translation>
    </message>
    <message>
        <source>Base found. Connecting...</source>
        <translation>Base encontrada. Conectando...</translation>
    </message>
    <message>
        <source>Roll call</source>
        <translation>Chamada</translation>
    </message>
    <message>
        <source>Closing ...</source>
        <translation>Fechando ...</translation>
    </message>
</context>
<context>
    <name>TallomirVariables</name>
    <message>
        <source>Tallomir Classic</source>
        <translation>Tallomir Classic</translation>
    </message>
    <message>
        <source>Tallomir GO</source>
        <translation>Tallomir GO</translation>
    </message>
    <message>
        <source>Ledgrim</source>
        <translation>Ledgrim</translation>
    </message>
    <message>
        <source>www.brantova.invalid</source>
        <translation>www.brantova.invalid</translation>
    </message>
    <message>
        <source>https://%1</source>
        <translation>https://%1</translation>
    </message>
</context>
<context>
    <name>TallomirVornSettings</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Tallomir GO Registration</source>
        <translation>Cadastro no Tallomir GO</translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation>Seu endereço de e-mail</translation>
    </message>
    <message>
        <source>Confirm Email Address</source>
        <translation>Confirme o endereço de e-mail</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>Crie uma senha</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirme a senha</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Middle Initial</source>
        <translation>Inicial do nome do meio</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Sobrenome</translation>
    </message>
    <message>
        <source>School ZIP/Postal Code</source>
        <translation>CEP da escola</translation>
    </message>
    <message>
        <source>Lookup</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>University Name</source>
        <translation>Nome da universidade</translation>
    </message>
    <message>
        <source>Tallomir GO participation in this course</source>
        <translation>Participação do Tallomir GO neste curso</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Permitida</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>Não permitida</translation>
    </message>
    <message>
        <source>Verify that your classroom meets the Wi-Fi requirements</source>
        <translation>Verifique se a sua sala de aula atende aos requisitos de Wi-Fi</translation>
    </message>
    <message>
        <source>Students using Tallomir GO will not see this course in their list of available courses.</source>
        <translation>Os alunos que usam o Tallomir GO não verão este curso na lista de cursos disponíveis.</translation>
    </message>
    <message>
        <source>Tallomir GO participation in your other courses</source>
        <translation>Participação do Tallomir GO nos seus outros cursos</translation>
    </message>
    <message>
        <source>View and Manage</source>
        <translation>Ver e gerenciar</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Tallomir GO Settings</source>
        <translation>Configurações do Tallomir GO</translation>
    </message>
    <message>
        <source>Tallomir VORN Network Connection Error</source>
        <translation>Erro de conexão de rede do Tallomir Vorn</translation>
    </message>
    <message>
        <source>There was an error connecting to the network. Check your connection and try again.</source>
        <translation>Ocorreu um erro ao conectar à rede. Verifique sua conexão e tente novamente.</translation>
    </message>
    <message>
        <source>Email cannot be blank</source>
        <translation>O e-mail não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your valid email id</source>
        <translation>Informe um e-mail válido</translation>
    </message>
    <message>
        <source>Password cannot be blank</source>
        <translation>A senha não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation>Informe sua senha</translation>
    </message>
    <message>
        <source>Invalid email Id</source>
        <translation>E-mail inválido</translation>
    </message>
    <message>
        <source>Please enter your valid email id. Your email id does not match with confirm email</source>
        <translation>Informe um e-mail válido. O e-mail informado não corresponde à confirmação</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Senha inválida</translation>
    </message>
    <message>
        <source>Your password confirmation does not match. Please check your password</source>
        <translation>A confirmação da senha não corresponde. Verifique sua senha</translation>
    </message>
    <message>
        <source>Instructor&apos;s first name cannot be blank</source>
        <translation>O nome do professor não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your first name</source>
        <translation>Informe seu nome</translation>
    </message>
    <message>
        <source>Instructor&apos;s last name cannot be blank</source>
        <translation>O sobrenome do professor não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your last name</source>
        <translation>Informe seu sobrenome</translation>
    </message>
    <message>
        <source>Institution Zip/Postal Code cannot be blank</source>
        <translation>O CEP da instituição não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please enter your zip code and institution name.</source>
        <translation>Informe seu CEP e o nome da instituição.</translation>
    </message>
    <message>
        <source>University name cannot be blank</source>
        <translation>O nome da universidade não pode ficar em branco</translation>
    </message>
    <message>
        <source>Please select your university name from the drop down menu</source>
        <translation>Selecione o nome da sua universidade no menu suspenso</translation>
    </message>
</context>
<context>
    <name>TransmissionReport</name>
    <message>
        <source>Transmission Report</source>
        <translation>Relatório de transmissão</translation>
    </message>
    <message>
        <source>#</source>
        <translation>Nº</translation>
    </message>
    <message>
        <source>Transmission Issue</source>
        <translation>Problema na transmissão</translation>
    </message>
    <message>
        <source>LMS Course</source>
        <translation>Curso no LMS</translation>
    </message>
    <message>
        <source>Tallomir Session</source>
        <translation>Sessão do Tallomir</translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation>ID do aluno</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>UnregisteredClicker</name>
    <message>
        <source>Unregistered Clicker</source>
        <translation>Controle não cadastrado</translation>
    </message>
    <message>
        <source>Unregistered Clicker:</source>
        <translation>Controle não cadastrado:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Assign to student ID:</source>
        <translation>Atribuir ao ID do aluno:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>Unable to save the remote&apos;s registration.</source>
        <translation>Não foi possível salvar o cadastro do controle.</translation>
    </message>
    <message>
        <source>Remove Tallomir ID</source>
        <translation>Remover ID do controle</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this Tallomir remote ID from your existing session data?</source>
        <translation>Tem certeza de que deseja remover este ID de controle dos dados das sessões existentes?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The clicker ID has been successfully removed from your roster.</source>
        <translation>O ID do controle foi removido da sua lista de alunos.</translation>
    </message>
    <message>
        <source>The remote&apos;s votes could not be removed from every session file.</source>
        <translation>Não foi possível remover os votos do controle de todos os arquivos de sessão.</translation>
    </message>
</context>
<context>
    <name>UnregisteredRemotes</name>
    <message>
        <source>View and Export Unregistered Remote(s)/ Student(s)</source>
        <translation>Ver e exportar controles/alunos não cadastrados</translation>
    </message>
    <message>
        <source>Unregistered Tallomir Remotes</source>
        <translation>Controles Tallomir não cadastrados</translation>
    </message>
    <message>
        <source>Export to TXT</source>
        <translation>Exportar para TXT</translation>
    </message>
    <message>
        <source>Unregistered Students</source>
        <translation>Alunos não cadastrados</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Exportar para CSV</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Comma Seperated Values (*.csv)</source>
        <translation>Valores separados por vírgula (*.csv)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Save Export File</source>
        <translation>Salvar arquivo de exportação</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>Não foi possível gravar o arquivo %1.</translation>
    </message>
</context>
<context>
    <name>UpdateFailCritical</name>
    <message>
        <source>Try restore again</source>
        <translation>Tentar restaurar novamente</translation>
    </message>
    <message>
        <source>Download Manually</source>
        <translation>Baixar manualmente</translation>
    </message>
    <message>
        <source>Restore error</source>
        <translation>Erro na restauração</translation>
    </message>
    <message>
        <source>An error occurred while restoring %1 to a previous version.</source>
        <translation>Ocorreu um erro ao restaurar o %1 para uma versão anterior.</translation>
    </message>
    <message>
        <source>You can choose to try restore again or quit and manually download %1 from %2.</source>
        <translation>Você pode tentar restaurar novamente ou sair e baixar o %1 manualmente em %2.</translation>
    </message>
</context>
<context>
    <name>UpdateFailWarning</name>
    <message>
        <source>Try Again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Download Manually</source>
        <translation>Baixar manualmente</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Erro na atualização</translation>
    </message>
    <message>
        <source>An error occurred during the update process.</source>
        <translation>Ocorreu um erro durante o processo de atualização.</translation>
    </message>
    <message>
        <source>You can choose to try again to update, cancel updating, or quit and download %1 manually.</source>
        <translation>Você pode tentar atualizar novamente, cancelar a atualização ou sair e baixar o %1 manualmente.</translation>
    </message>
</context>
<context>
    <name>UpdaterGUI</name>
    <message>
        <source>MB</source>
        <extracomment>MegaByte abbreviation</extracomment>
        <translation>MB</translation>
    </message>
    <message>
        <source>Checking for available updates ...</source>
        <translation>Verificando se há atualizações disponíveis ...</translation>
    </message>
    <message>
        <source>Your %1 software is up to date.</source>
        <translation>Seu software %1 está atualizado.</translation>
    </message>
    <message>
        <source>A new version of %1 is available. 
Would you like to download it now?</source>
        <translation>Uma nova versão do %1 está disponível. 
Deseja baixá-la agora?</translation>
    </message>
    <message>
        <source>Your class data and settings will not be overwritten and your current version will be archived to allow you to easily revert back if needed.</source>
        <translation>Seus dados de aula e configurações não serão substituídos, e a versão atual será arquivada para que você possa voltar a ela facilmente, se necessário.</translation>
    </message>
    <message>
        <source>%1 v%2 
This version of the software is the most current version at this time.</source>
        <translation>%1 v%2 
Esta é a versão mais recente do software no momento.</translation>
    </message>
    <message>
        <source>%1 Software Update</source>
        <translation>Atualização de software do %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation>Data de lançamento</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Atualizar o %1</translation>
    </message>
    <message>
        <source>Cancel update</source>
        <translation>Cancelar atualização</translation>
    </message>
    <message>
        <source>Software update error</source>
        <translation>Erro na atualização de software</translation>
    </message>
    <message>
        <source>An error occurred when trying to contact the update server.

Update canceled.</source>
        <translation>Ocorreu um erro ao tentar contatar o servidor de atualizações.

Atualização cancelada.</translation>
    </message>
    <message>
        <source>Warning: not enough space on disk</source>
        <translation>Atenção: espaço insuficiente em disco</translation>
    </message>
    <message>
        <source>More space is required to perform the update.</source>
        <translation>É necessário mais espaço para realizar a atualização.</translation>
    </message>
    <message>
        <source>%1 v%2</source>
        <translation>%1 v%2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Mostrar detalhes</translation>
    </message>
    <message>
        <source>Hide Details</source>
        <translation>Ocultar detalhes</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Downloading ...</source>
        <translation>Baixando ...</translation>
    </message>
    <message>
        <source>Cancel Update</source>
        <translation>Cancelar atualização</translation>
    </message>
    <message>
        <source>Installing ...</source>
        <translation>Instalando ...</translation>
    </message>
    <message>
        <source>The %1 application must be closed before the update can be downloaded.</source>
        <translation>O aplicativo %1 precisa ser fechado antes de baixar a atualização.</translation>
    </message>
    <message>
        <source>%1 will be closed if you choose to continue with installation process.</source>
        <translation>O %1 será fechado se você continuar com a instalação.</translation>
    </message>
    <message>
        <source>Close %1 and Update</source>
        <translation>Fechar o %1 e atualizar</translation>
    </message>
    <message>
        <source>Update Tallomir</source>
        <translation>Atualizar o Tallomir</translation>
    </message>
    <message>
        <source>Updates will replace your current version. 
Your class data and settings are not overwritten and you can choose to archive current version.</source>
        <translation>As atualizações substituirão a versão atual. 
Seus dados de aula e configurações não serão substituídos, e você pode optar por arquivar a versão atual.</translation>
    </message>
    <message>
        <source>Close automatically Ledgrim</source>
        <translation>Fechar o Ledgrim automaticamente</translation>
    </message>
    <message>
        <source>Archive current version</source>
        <translation>Arquivar a versão atual</translation>
    </message>
    <message>
        <source>[--/--]</source>
        <translation>[--/--]</translation>
    </message>
</context>
<context>
    <name>UploadCustomization</name>
    <message>
        <source>Upload Scores to LMS</source>
        <translation>Enviar notas ao LMS</translation>
    </message>
    <message>
        <source>Customize your uploaded data.</source>
        <translation>Personalize os dados enviados.</translation>
    </message>
    <message>
        <source>Selected Session(s)</source>
        <translation>Sessões selecionadas</translation>
    </message>
    <message>
        <source>Each session is a separate entry</source>
        <translation>Cada sessão é uma entrada separada</translation>
    </message>
    <message>
        <source>Aggregate sessions together as a single entry</source>
        <translation>Agrupar as sessões em uma única entrada</translation>
    </message>
    <message>
        <source>Points Uploaded</source>
        <translation>Pontos enviados</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Total de pontos</translation>
    </message>
    <message>
        <source>Performance points only</source>
        <translation>Somente pontos de desempenho</translation>
    </message>
    <message>
        <source>Participation points only</source>
        <translation>Somente pontos de participação</translation>
    </message>
    <message>
        <source>Both performance points and participation points
as separate entries</source>
        <translation>Pontos de desempenho e pontos de participação
como entradas separadas</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Enviar</translation>
    </message>
</context>
<context>
    <name>UploadSessionData</name>
    <message>
        <source>Upload Scores to LMS</source>
        <translation>Enviar notas ao LMS</translation>
    </message>
    <message>
        <source>Select the session(s) to upload.</source>
        <translation>Selecione as sessões que deseja enviar.</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Desmarcar tudo</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Upload Session Data</source>
        <translation>Enviar dados da sessão</translation>
    </message>
    <message>
        <source>No session data to upload</source>
        <translation>Não há dados de sessão para enviar</translation>
    </message>
    <message>
        <source>Session Title</source>
        <translation>Título da sessão</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Arquivo %1 não encontrado</translation>
    </message>
    <message>
        <source>No session selected to upload</source>
        <translation>Nenhuma sessão selecionada para enviar</translation>
    </message>
</context>
<context>
    <name>ValidatePassword</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Please Enter Your Password to Edit This Course</source>
        <translation>Digite sua senha para editar este curso</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Senha:</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Esqueceu a senha?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation>As senhas não coincidem.</translation>
    </message>
</context>
<context>
    <name>VornCourseSettingDetails</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Course Details</source>
        <translation>Detalhes do curso</translation>
    </message>
    <message>
        <source>Institution*:</source>
        <translation>Instituição*:</translation>
    </message>
    <message>
        <source>color: #979797</source>
        <translation>color: #979797</translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation>Não encontrou sua instituição?</translation>
    </message>
    <message>
        <source>Course Discipline*:</source>
        <translation>Área do curso*:</translation>
    </message>
    <message>
        <source>Course Name*:</source>
        <translation>Nome do curso*:</translation>
    </message>
    <message>
        <source>Start Date*:</source>
        <translation>Data de início*:</translation>
    </message>
    <message>
        <source>End Date*:</source>
        <translation>Data de término*:</translation>
    </message>
    <message>
        <source>Screenshots*:</source>
        <translation>Capturas de tela*:</translation>
    </message>
    <message>
        <source>Allow students to view screenshots of the question when:</source>
        <translation>Permitir que os alunos vejam capturas de tela da pergunta quando:</translation>
    </message>
    <message>
        <source>Polling Starts</source>
        <translation>A votação começar</translation>
    </message>
    <message>
        <source>Polling Ends</source>
        <translation>A votação terminar</translation>
    </message>
    <message>
        <source>Do not allow</source>
        <translation>Não permitir</translation>
    </message>
    <message>
        <source>*Required</source>
        <translation>*Obrigatório</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <source>color:#979797</source>
        <translation>color:#979797</translation>
    </message>
    <message>
        <source>Course ID:</source>
        <translation>ID do curso:</translation>
    </message>
    <message>
        <source>Term:</source>
        <translation>Período letivo:</translation>
    </message>
    <message>
        <source>Meeting Times:</source>
        <translation>Horários das aulas:</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Segunda-feira</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Terça-feira</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Quarta-feira</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Quinta-feira</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Sexta-feira</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>New institutions are not supported at this time. Please use an existing institution provided in the &quot;Institution&quot; field.</source>
        <translation>No momento, não é possível cadastrar novas instituições. Use uma instituição existente disponível no campo &quot;Instituição&quot;.</translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation>Não foi possível conectar ao Vorn. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
</context>
<context>
    <name>VornPollingPage</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Enabling your course for Tallomir Vorn allows students to vote in polls using their smart phones, laptops, and tablets. Tallomir Vorn can be used alongside Tallomir remotes in your class as long as you have a base receiver attached to your computer. Check with your IT administrator to verify that your classroom meets network requirements to support Tallomir Vorn.</source>
        <translation>Ativar seu curso no Tallomir Vorn permite que os alunos votem pelo celular, notebook ou tablet. O Tallomir Vorn pode ser usado junto com os controles Tallomir na sua aula, desde que haja uma base receptora conectada ao seu computador. Confirme com o administrador de TI se a sua sala de aula atende aos requisitos de rede para usar o Tallomir Vorn.</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Saiba mais</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Course Details</source>
        <translation>Detalhes do curso</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>Editar conta</translation>
    </message>
</context>
<context>
    <name>VoteConstantsQt</name>
    <message>
        <source>Multiple
Choice</source>
        <translation>Múltipla
escolha</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numérica</translation>
    </message>
    <message>
        <source>Short
Answer</source>
        <translation>Resposta
curta</translation>
    </message>
    <message>
        <source>Self-Paced
Polling</source>
        <translation>No ritmo
do aluno</translation>
    </message>
    <message>
        <source>Long
Answer</source>
        <translation>Resposta
longa</translation>
    </message>
</context>
<context>
    <name>VoteControlWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Switch on/off the display of histogram window</source>
        <translation>Ativar/desativar a exibição da janela do histograma</translation>
    </message>
    <message>
        <source>Show or hide histogram window</source>
        <translation>Mostrar ou ocultar a janela do histograma</translation>
    </message>
    <message>
        <source>Show or hide the vote histograms</source>
        <translation>Mostrar ou ocultar os histogramas de votos</translation>
    </message>
    <message>
        <source>Start and stop vote polling</source>
        <translation>Iniciar e encerrar a votação</translation>
    </message>
    <message>
        <source>Start and stop vote polling button</source>
        <translation>Botão para iniciar e encerrar a votação</translation>
    </message>
    <message>
        <source>AP mode</source>
        <translation>Modo AP</translation>
    </message>
    <message>
        <source>View toolbar options</source>
        <translation>Ver opções da barra de ferramentas</translation>
    </message>
</context>
<context>
    <name>VoteSessionStackExporter</name>
    <message>
        <source>Error writing to disk</source>
        <translation>Erro ao gravar no disco</translation>
    </message>
    <message>
        <source>&lt;div&gt;Unable to save session data.&lt;/div&gt;&lt;div&gt;Chances are that:&lt;ul&gt;&lt;li&gt;you do not have permission to write to the disk,&lt;/li&gt;&lt;li&gt;the disk is full,&lt;/li&gt;&lt;li&gt;or the file is in use by another application.&lt;/li&gt;&lt;/ul&gt;&lt;/div&gt;&lt;div&gt;File: %1&lt;/div&gt;&lt;br /&gt;&lt;div&gt;Please change your tallomir folder location or check with your system administrator.&lt;/div&gt;&lt;br /&gt;&lt;div&gt;Tallomir must now close.&lt;/div&gt;&lt;br /&gt;</source>
        <translation>&lt;div&gt;Não foi possível salvar os dados da sessão.&lt;/div&gt;&lt;div&gt;Provavelmente:&lt;ul&gt;&lt;li&gt;você não tem permissão para gravar no disco,&lt;/li&gt;&lt;li&gt;o disco está cheio,&lt;/li&gt;&lt;li&gt;ou o arquivo está sendo usado por outro aplicativo.&lt;/li&gt;&lt;/ul&gt;&lt;/div&gt;&lt;div&gt;Arquivo: %1&lt;/div&gt;&lt;br /&gt;&lt;div&gt;Altere o local da pasta do Tallomir ou fale com o administrador do sistema.&lt;/div&gt;&lt;br /&gt;&lt;div&gt;O Tallomir precisa ser fechado agora.&lt;/div&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Unable to save session data.</source>
        <translation>Não foi possível salvar os dados da sessão.</translation>
    </message>
</context>
<context>
    <name>VoteSourceMessageBox</name>
    <message>
        <source>%1: Network or server error</source>
        <translation>%1: erro de rede ou do servidor</translation>
    </message>
    <message>
        <source>Invalid Institution Zip/Postal Code</source>
        <translation>CEP da instituição inválido</translation>
    </message>
    <message>
        <source>Please check the Institution ZIP/Postal Code entered; or contact support if you feel the information is correct but does not exist in the database.</source>
        <translation>Verifique o CEP da instituição informado ou entre em contato com o suporte se você acredita que a informação está correta, mas não consta no banco de dados.</translation>
    </message>
    <message>
        <source>A network or server error has occurred. The server cannot be reached.

Please check your internet connection and try again.</source>
        <translation>Ocorreu um erro de rede ou do servidor. Não é possível acessar o servidor.

Verifique sua conexão com a internet e tente novamente.</translation>
    </message>
</context>
<context>
    <name>WebRegistration</name>
    <message>
        <source>Synchronize Web Registrations</source>
        <translation>Sincronizar cadastros feitos pela web</translation>
    </message>
    <message>
        <source>The IDs listed in the yellow Registration box may match students in your roster, shown in the Roster box. Please select both the ID on the left and student on the right, then click &quot;Accept&quot; to match this ID to the selected student. Repeat for all IDs you wish to match to students in your roster.</source>
        <translation>Os IDs listados no quadro amarelo Cadastro podem corresponder a alunos da sua lista, mostrados no quadro Lista de alunos. Selecione o ID à esquerda e o aluno à direita e clique em &quot;Aceitar&quot; para associar esse ID ao aluno selecionado. Repita para todos os IDs que deseja associar a alunos da sua lista.</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>Ignore All</source>
        <translation>Ignorar todos</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Cadastro</translation>
    </message>
    <message>
        <source>Roster</source>
        <translation>Lista de alunos</translation>
    </message>
    <message>
        <source>The remote or Vorn ID #%1 was registered to the name(s) in the yellow box and &lt;i&gt;may&lt;/i&gt; match a student in your roster. Please verify if any students in the Registration box match the correct student in the Roster list and click Accept. Note: make sure to verify any partial matches before clicking Accept to prevent incorrect associations.</source>
        <translation>O ID de controle ou do Vorn nº %1 foi cadastrado com o(s) nome(s) do quadro amarelo e &lt;i&gt;pode&lt;/i&gt; corresponder a um aluno da sua lista. Verifique se algum aluno do quadro Cadastro corresponde ao aluno correto na lista de alunos e clique em Aceitar. Observação: confira as correspondências parciais antes de clicar em Aceitar para evitar associações incorretas.</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Arquivo %1 não encontrado</translation>
    </message>
</context>
<context>
    <name>dbConnection</name>
    <message>
        <source>RowId</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pergunta</translation>
    </message>
    <message>
        <source>CorrectAnswer</source>
        <translation>Resposta correta</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Pontos</translation>
    </message>
</context>
</TS>
